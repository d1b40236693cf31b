#pragma once

#include "app/mascot/NotchAlert.h"
#include "app/model/ModelFacet.h"

#include <optional>
#include <string>

namespace quillbrook {

class MascotController;

// The panel as the shell drives it: open or collapsed, pinned, whether its content shows, the
// measures the views lay out by, the alert on the bar, the mascot, and the status texts of the
// collapsed bar. `changed` follows the panel's state, its measures and the alert; the status
// texts follow everything the model publishes (the root's `published`) and every setting (the
// settings facet's `settingChanged`).
class PanelFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit PanelFacet(ModelCore& model, QObject* parent = nullptr);

    bool isExpanded() const;
    void setIsExpanded(bool value);
    bool contentReady() const;
    void setContentReady(bool value);
    bool isPinned() const;
    void setIsPinned(bool value);
    double cameraWidth() const;
    void setCameraWidth(double value);
    double topHeight() const;
    void setTopHeight(double value);
    double panelWidth() const;
    void setPanelWidth(double value);
    double contentHeight() const;
    void setContentHeight(double value);
    // A dialog or file panel of ours is open: the panel stays open beneath it.
    bool dialogOpen() const;
    // Asks whoever shows the panel to open or close it (the root's `expansionRequested`).
    void requestExpansion(bool expanded);
    // Seconds between opening the panel and the refresh check that follows.
    double openingRefreshDelay() const;
    void setOpeningRefreshDelay(double seconds);

    const std::optional<NotchAlert>& alert() const;
    MascotController& mascot() const;

    // ---- the collapsed bar ----
    // "Done", "Check", "Stale", "Deploy", "CI 2", "Idle" or "Ready", in the chosen language.
    std::string statusLabel() const;
    // The focus countdown while a session runs or pauses, else what the compact style shows.
    std::string compactLabel() const;
    bool needsAttention() const;
    std::string attentionText() const;
    // The selected project has GitHub, Vercel or a further integration connected.
    bool isConnected() const;
    // Opens the page where the attention lies: deployments or GitHub.
    void openAttention();
};

} // namespace quillbrook
