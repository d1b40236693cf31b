#pragma once

#include "core/integrations/DataFastSnapshot.h"
#include "gui/pages/integrations/sections/SectionParts.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The DataFast section: which website is read and over which window, the website picker when
// the key lists two or more, six figure tiles in two rows and the footnote on revenue.
class DataFastSectionPresenter {
public:
    struct PickerEntry {
        std::string id;
        std::string label;

        bool operator==(const PickerEntry&) const = default;
    };

    struct View {
        ShownText title;
        ShownText subtitle;
        // The subtitle of a listed website is set in medium weight, the others in regular.
        bool subtitleEmphasized = false;
        // Empty unless two or more websites are listed.
        std::vector<PickerEntry> picker;
        // The saved website's entry, or -1 when no entry matches it.
        int pickerSelection = -1;
        std::string window;
        // Empty in a choice without figures.
        std::vector<TileContent> firstRow;
        std::vector<TileContent> secondRow;
        // The note on revenue under the figures; in a choice, the failure of the website chosen.
        std::optional<TextKey> footnote;

        bool operator==(const View&) const = default;
    };

    // The websites come from the context: those the key lists and the one the project saved.
    // The heading names the website the snapshot was read for, never only the saved choice.
    static View build(const DataFastSnapshot& snapshot, const SectionContext& context);
    // No figures: the website chosen (the project's saved one) and the picker, and when its read
    // `failed`, a line that names it and points to the picker and Refresh.
    static View choice(const SectionContext& context, bool failed);
    // The listed website of that id, if any.
    static const DataFastWebsite* listedSite(const SectionContext& context, const std::string& id);
    // The name, else the domain, else the id.
    static std::string siteLabel(const DataFastWebsite& site);

private:
    // The heading of the website `id` names, and the picker with the saved website selected.
    static void website(View& view, const std::string& id, const SectionContext& context);
};

} // namespace quillbrook
