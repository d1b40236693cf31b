// The workspace file reader: any bytes either decode into a workspace that keeps its limits or
// fail with the documented errors, and whatever decodes is written back in both forms and read
// back unchanged.
#include "core/workspace/Workspace.h"
#include "support/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::optional<Workspace> workspace;
    fuzz::expectDocumentedErrors([&] { workspace = Workspace::decode(input); });
    if (!workspace)
        return 0;
    fuzz::check(!workspace->projects().empty() && workspace->projects().size() <= Workspace::maxProjects,
                "a decoded workspace breaks the project count");
    const WorkspaceProject& selected = workspace->selected();
    fuzz::check(selected.id() == workspace->selectedID(), "the selected project is not the selected identifier");

    for (const std::string& form : {workspace->encode(), workspace->encodeForExport()}) {
        try {
            fuzz::check(Workspace::decode(form) == *workspace, "a written workspace reads back changed");
        } catch (const std::exception& error) {
            fuzz::fail("a written workspace does not read back", error.what());
        }
    }
    return 0;
}
