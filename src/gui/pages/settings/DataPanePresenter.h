#pragma once

#include "core/text/TextKey.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The Data pane: the outcome of the last export, import or erase, the privacy footnote and the
// version line. Plain values, no widgets and no model.
class DataPanePresenter {
public:
    struct State {
        std::optional<std::string> dataMessage;
        std::string version;
        std::string build;
        bool dataMessageIsFailure = false;
        // The outcome was not told yet.
        bool dataMessageIsNews = false;
        // An import or erase made another project the active one.
        bool dataMessageActivatedProject = false;
        std::string activeProject;
    };

    struct View {
        // Above the privacy footnote, while the model holds an outcome.
        std::optional<ShownText> outcome;
        // Drawn in the failure colour.
        bool outcomeIsFailure = false;
        // What a screen reader is told, in order; empty once the outcome was told.
        std::vector<ShownText> heard;
        TextKey privacy;
        // Shown as it stands.
        std::string versionLine;
    };

    // "Quillbrook 1.4 (212)"; a missing part is an en dash, as in the update block's version row.
    static std::string versionLine(std::string_view version, std::string_view build);
    static View present(const State& state);
};

} // namespace quillbrook
