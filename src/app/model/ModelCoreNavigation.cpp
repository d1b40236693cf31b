// Sections and tabs: which tabs the selected project offers and in what order, hiding and
// reordering them, which page is shown, and the requests that send the user to a page.
#include "app/model/ModelCore.h"

#include "app/platform/LogCategories.h"
#include "core/base/Url.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/IntegrationCategory.h"
#include "core/state/SectionFacts.h"
#include "core/state/TabOrder.h"
#include "core/vercel/Deployment.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>

namespace quillbrook {

// ---- the tabs the selected project offers ----

bool ModelCore::isIntegrationConnected(IntegrationKind kind) const {
    return quillbrook::isConnected(selectedProject(), kind);
}

bool ModelCore::hasOwnTab(IntegrationKind kind) const {
    // A kind listed but no longer connected has no tab; its entry stays for when it returns.
    return m_settings.toolTabs().count(std::string(rawValue(kind))) > 0 && isIntegrationConnected(kind);
}

std::vector<ConnectedProvider> ModelCore::providers(Section categorySection) const {
    std::vector<ConnectedProvider> result;
    if (categorySection == Section::deployments && !selectedProject().vercelProjects().empty())
        result.push_back(ConnectedProvider::vercel());
    if (categorySection == Section::github && !selectedProject().githubRepository.empty())
        result.push_back(ConnectedProvider::github());
    for (const IntegrationKind kind : categoryKinds(categorySection))
        if (isIntegrationConnected(kind) && !hasOwnTab(kind))
            result.push_back(ConnectedProvider::of(kind));
    return result;
}

std::vector<Tab> ModelCore::availableTabs() const {
    std::vector<Tab> tabs;
    for (const Section section : kAllSections) {
        if (section == Section::insights)
            continue;
        // GitHub and Deploys always stand for their provider; the other category sections stand
        // only with a provider.
        const SectionFacts& facts = sectionFacts(section);
        const bool onlyWhenListed = facts.category && !facts.lead;
        if (!onlyWhenListed || !providers(section).empty())
            tabs.push_back(Tab::of(section));
        // The tool tabs of a category stand in its place, whether or not its section is shown.
        for (const IntegrationKind kind : categoryKinds(section))
            if (hasOwnTab(kind))
                tabs.push_back(Tab::tool(kind));
    }
    return TabOrder::sorted(tabs, m_settings.sectionOrder());
}

std::vector<Section> ModelCore::availableSections() const {
    std::vector<Section> sections;
    for (const Tab& tab : availableTabs())
        if (!tab.isTool())
            sections.push_back(tab.section());
    return sections;
}

std::vector<Tab> ModelCore::visibleTabs() const {
    std::vector<Tab> tabs = availableTabs();
    std::erase_if(tabs, [this](const Tab& tab) {
        return tab.canHide() && m_settings.hiddenSections().count(tab.id()) > 0;
    });
    return tabs;
}

// ---- reordering, hiding, own tabs ----

void ModelCore::moveTab(const Tab& tab, const Tab& destination) {
    if (auto order = TabOrder::moved(m_settings.sectionOrder(), tab, destination))
        m_settings.setSectionOrder(*order);
}

void ModelCore::moveTabToEnd(const Tab& tab) {
    if (auto order = TabOrder::movedToEnd(m_settings.sectionOrder(), tab))
        m_settings.setSectionOrder(*order);
}

void ModelCore::toggleTab(const Tab& tab, bool visible) {
    if (!tab.isTool()) {
        toggleSection(tab.section(), visible);
        return;
    }
    std::set<std::string> hidden = m_settings.hiddenSections();
    if (visible)
        hidden.erase(tab.id());
    else
        hidden.insert(tab.id());
    m_settings.setHiddenSections(hidden);
}

void ModelCore::toggleSection(Section section, bool visible) {
    if (!canHide(section))
        return;
    std::set<std::string> hidden = m_settings.hiddenSections();
    if (visible)
        hidden.erase(std::string(rawValue(section)));
    else
        hidden.insert(std::string(rawValue(section)));
    m_settings.setHiddenSections(hidden);
}

void ModelCore::setOwnTab(IntegrationKind kind, bool on) {
    std::set<std::string> own = m_settings.toolTabs();
    if (on)
        own.insert(std::string(rawValue(kind)));
    else
        own.erase(std::string(rawValue(kind)));
    m_settings.setToolTabs(own);
}

void ModelCore::hiddenSectionsDidChange() {
    // Hiding the page that is shown goes back to the overview.
    const std::vector<Tab> visible = visibleTabs();
    if (std::find(visible.begin(), visible.end(), selectedTab()) == visible.end())
        setSection(Section::overview);
}

void ModelCore::toolTabsDidChange() {
    // Taking the own tab away from the tool that is shown leaves its category's page.
    if (m_toolTab && !hasOwnTab(*m_toolTab))
        setToolTab(std::nullopt);
}

void ModelCore::keepSelectedTabAvailable() {
    const std::vector<Tab> visible = visibleTabs();
    if (std::find(visible.begin(), visible.end(), selectedTab()) == visible.end())
        setSection(Section::overview);
}

// ---- the page shown ----

Tab ModelCore::selectedTab() const {
    return m_toolTab ? Tab::tool(*m_toolTab) : Tab::of(m_section);
}

void ModelCore::select(const Tab& tab) {
    const auto kind = tab.kind();
    if (!kind) {
        setSection(tab.section());
        return;
    }
    m_selectingTool = true;
    setSection(tab.section());
    m_selectingTool = false;
    setToolTab(*kind);
}

void ModelCore::requestExpansion(bool expanded) {
    Q_EMIT expansionRequested(expanded);
}

void ModelCore::navigate(Section section) {
    if (section == Section::insights) {
        // The integrations catalogue lives in the settings, never in a tab.
        setSettingsPaneRequest(SettingsPane::integrations);
        setSection(Section::settings);
    } else if (canHide(section)) {
        // Navigating to a hidden section shows it again.
        std::set<std::string> hidden = m_settings.hiddenSections();
        hidden.erase(std::string(rawValue(section)));
        m_settings.setHiddenSections(hidden);
        setSection(section);
    } else {
        setSection(section);
    }
    Q_EMIT expansionRequested(true);
}

void ModelCore::navigate(const ConnectedProvider& provider) {
    Section category = Section::github;
    if (provider.kind == ConnectedProvider::Kind::vercel)
        category = Section::deployments;
    if (provider.kind == ConnectedProvider::Kind::integration && provider.integration) {
        const IntegrationKind kind = *provider.integration;
        if (hasOwnTab(kind)) {
            const Tab tool = Tab::tool(kind);
            std::set<std::string> hidden = m_settings.hiddenSections();
            hidden.erase(tool.id());
            m_settings.setHiddenSections(hidden);
            setRequestedProvider(std::nullopt);
            m_selectingTool = true;
            setSection(tool.section());
            m_selectingTool = false;
            setToolTab(kind);
            Q_EMIT expansionRequested(true);
            return;
        }
        category = categorySection(kind);
    }
    // Each category belongs to exactly one section; one that has none is not a page.
    if (!isCategorySection(category))
        return;
    setRequestedProvider(provider);
    m_navigatingToProvider = true;
    navigate(category);
    m_navigatingToProvider = false;
}

// ---- labels ----

std::string ModelCore::title(Section section) const {
    const SectionFacts& facts = sectionFacts(section);
    if (!facts.category)
        return std::string(facts.title);
    const std::vector<ConnectedProvider> listed = providers(section);
    if (listed.size() == 1)
        return std::string(providerTitle(listed.front()));
    if (listed.empty())
        return std::string(facts.title);
    return std::string(categoryTitle(section));
}

std::string ModelCore::title(const Tab& tab) const {
    if (const auto kind = tab.kind())
        return std::string(providerTitle(ConnectedProvider::of(*kind)));
    return title(tab.section());
}

std::string ModelCore::icon(Section section) const {
    // A category page that lists several providers shows its category's symbol.
    const SectionFacts& facts = sectionFacts(section);
    if (facts.category && providers(section).size() >= 2)
        return std::string(symbol(*facts.category));
    return std::string(facts.icon);
}

std::optional<ConnectedProvider> ModelCore::brandIcon(const Tab& tab) const {
    if (const auto kind = tab.kind())
        return ConnectedProvider::of(*kind);
    if (!isCategorySection(tab.section()))
        return std::nullopt;
    const std::vector<ConnectedProvider> listed = providers(tab.section());
    if (listed.size() == 1)
        return listed.front();
    return std::nullopt;
}

std::optional<std::string> ModelCore::vercelLabel() const {
    const std::vector<VercelConfiguration> configurations = selectedProject().vercelProjects();
    if (configurations.empty())
        return std::nullopt;
    std::string label;
    for (const VercelConfiguration& configuration : configurations) {
        if (!label.empty())
            label += ", ";
        label += configuration.name.value_or(configuration.projectID);
    }
    return label;
}

void ModelCore::openDeployment(const Deployment& deployment) const {
    // Both addresses are present only when they pass the link checks (https, the provider's
    // host, no user, password or port).
    std::optional<std::string> link = deployment.dashboardURL();
    if (!link)
        link = deployment.deploymentURL();
    if (link)
        openURL(*link);
}

void ModelCore::openURL(const std::string& link, LinkSchemes schemes) const {
    const std::optional<UrlParts> parts = parseUrl(link);
    const bool schemeAllowed =
        parts && (parts->scheme == "https" || (schemes == LinkSchemes::web && parts->scheme == "http"));
    if (!schemeAllowed || parts->host.empty() || !parts->user.empty() || !parts->password.empty()) {
        qCWarning(logModel) << "Refused to open a link that is not a plain web address";
        return;
    }
    if (m_openURL)
        m_openURL(link);
    else
        QDesktopServices::openUrl(QUrl(QString::fromStdString(link), QUrl::StrictMode));
}

} // namespace quillbrook
