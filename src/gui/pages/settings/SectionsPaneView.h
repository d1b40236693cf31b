#pragma once

// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/SectionsPanePresenter.h"
#endif

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QPushButton;

namespace quillbrook {

class SettingsGroup;
class SettingsRow;
class Switch;

// The Sections pane: every tab the panel offers with its visibility switch and the reset of the
// tab order, then the connected tools with their own-tab switches. Rows are kept by identity and
// rebuilt only when the set of tabs or tools changes.
class SectionsPaneView : public QWidget {
    Q_OBJECT

public:
    explicit SectionsPaneView(QWidget* parent = nullptr);
    void render(const SectionsPanePresenter::View& view);

    std::function<void()> onResetOrder;
    std::function<void(const Tab&, bool)> onTabVisible;
    std::function<void(IntegrationKind, bool)> onOwnTab;

    QPushButton* resetOrderButton() const { return m_reset; }
    // The switch of a tab's row, or null for a row that is always on.
    Switch* tabSwitch(const std::string& id) const;
    Switch* toolSwitch(IntegrationKind kind) const;
    SettingsRow* tabRow(const std::string& id) const;
    SettingsRow* toolRow(IntegrationKind kind) const;
    std::size_t tabRowCount() const { return m_tabIDs.size(); }

private:
    void rebuildTabs(const SectionsPanePresenter::View& view);
    void rebuildTools(const SectionsPanePresenter::View& view);

    QPushButton* m_reset;
    QWidget* m_tabsHolder;
    QWidget* m_toolsHolder;
    std::vector<std::string> m_tabIDs;
    std::vector<IntegrationKind> m_toolKinds;
    std::map<std::string, SettingsRow*> m_tabRows;
    std::map<std::string, Switch*> m_tabSwitches;
    std::map<IntegrationKind, SettingsRow*> m_toolRows;
    std::map<IntegrationKind, Switch*> m_toolSwitches;
    std::map<std::string, Tab> m_tabs;
    bool m_built = false;
};

} // namespace quillbrook
