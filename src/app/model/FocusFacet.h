#pragma once

#include "app/model/ModelFacet.h"
#include "core/state/FocusLog.h"
#include "core/state/FocusSession.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillbrook {

// The focus timer: the session, the log of completed sessions and the project's intention.
// `changed` follows the three; the running time is read against `ClockFacet`.
class FocusFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit FocusFacet(ModelCore& model, QObject* parent = nullptr);

    const FocusSession& focus() const;
    const FocusLog& focusLog() const;
    const std::string& focusIntent() const;
    // Kept to `MarkLimit::lineBytes`, each character to the marks limit.
    void setFocusIntent(const std::string& value);
    // Starts, pauses or resumes.
    void toggleFocus();
    void resetFocus(std::optional<std::int64_t> minutes = std::nullopt);
    void saveFocus();
};

} // namespace quillbrook
