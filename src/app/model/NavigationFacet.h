#pragma once

#include "app/model/ModelFacet.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/IntegrationKind.h"
#include "core/state/Section.h"
#include "core/state/SettingsPane.h"
#include "core/state/Tab.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

struct Deployment;

// Where the panel is: the section or integration tab shown, the tabs, the providers a category
// lists, requests from other parts (a provider to show, a settings pane to open), whether the
// panel is open or a dialog holds it, and opening links in the user's browser. `changed` follows
// all of these and the settings that change which tabs exist.
class NavigationFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit NavigationFacet(ModelCore& model, QObject* parent = nullptr);

    Section section() const;
    std::optional<IntegrationKind> toolTab() const;
    Tab selectedTab() const;
    std::vector<Tab> visibleTabs() const;
    std::vector<Tab> availableTabs() const;
    void select(const Tab& tab);
    void navigate(Section section);
    void navigate(const ConnectedProvider& provider);
    // The title of a section or tab, as a text key.
    std::string title(Section section) const;
    std::string title(const Tab& tab) const;
    // The symbol of a section's tab.
    std::string icon(Section section) const;
    // Reorders among all tabs and stores the whole order; nothing when the move changes nothing.
    void moveTab(const Tab& tab, const Tab& destination);
    void moveTabToEnd(const Tab& tab);

    // The providers of the selected project a category section lists, in list order.
    std::vector<ConnectedProvider> providers(Section categorySection) const;
    bool hasOwnTab(IntegrationKind kind) const;
    void setOwnTab(IntegrationKind kind, bool on);
    void toggleSection(Section section, bool visible);
    const std::optional<ConnectedProvider>& requestedProvider() const;
    void setRequestedProvider(const std::optional<ConnectedProvider>& value);

    std::optional<SettingsPane> settingsPaneRequest() const;
    void setSettingsPaneRequest(std::optional<SettingsPane> value);
    SettingsPane lastSettingsPane() const;
    void setLastSettingsPane(SettingsPane value);
    const std::optional<SettingsConnection>& lastIntegration() const;
    void setLastIntegration(const std::optional<SettingsConnection>& value);

    bool isExpanded() const;
    bool dialogOpen() const;
    void setDialogOpen(bool value);

    // Opens a link in the user's browser through the desktop's URL handler. The caller has
    // checked it (`LinkPolicy`); it is checked again here for https and refused otherwise.
    void openURL(const std::string& link) const;
    // A link the user clicked in the embedded site to another host: http is accepted as well as
    // https, since the site is the user's own and its links are what a browser would follow.
    void openSiteLink(const std::string& link) const;
    void openDeployment(const Deployment& deployment) const;

    // ---- the GitHub and Vercel connect forms ----
    // The panel is pinned open (the forms' note on held drafts is not needed then).
    bool isPinned() const;

    // ---- the settings screen ----
    // The provider whose mark a tab shows, or none (it shows its section's symbol).
    std::optional<ConnectedProvider> brandIcon(const Tab& tab) const;
    void toggleTab(const Tab& tab, bool visible);
    // ---- the overview page ----
    // Shows a section directly, without showing its tab again (the scratchpad card).
    void setSection(Section section);
    // Shows the notes to write in the scratchpad (its card): the notes page shown next shows the
    // scratchpad with its editor holding the keyboard. Without showing the notes' tab again.
    void openScratchpad();
    // Whether the notes page showing now is to give the scratchpad the keyboard; asking clears it.
    bool takeScratchpadRequest();
    // Shows the guided setup again.
    void setShowOnboarding(bool value);
};

} // namespace quillbrook
