#pragma once

#include "core/integrations/SupabaseSnapshot.h"
#include "gui/pages/integrations/sections/SectionParts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The Supabase section: the project with its status, a note when no service health is shown,
// one row per service and the footnote.
class SupabaseSectionPresenter {
public:
    struct View {
        std::string name;
        // The reference and the region, " · " between them.
        std::string subtitle;
        SectionPill status;
        std::optional<TextKey> note;
        std::vector<SectionRow> rows;
        TextKey footnote;

        bool operator==(const View&) const = default;
    };

    static View build(const SupabaseSnapshot& snapshot, const SectionContext& context);
    // The project's status pill: the status word with spaces for underscores, capitalised word by word.
    static SectionPill statusPill(const std::optional<std::string>& status);
    // The display name of a service identifier ("db" is "Database", in any letter case).
    static std::string serviceName(std::string_view identifier);
};

} // namespace quillbrook
