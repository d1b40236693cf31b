#pragma once

#include "app/model/AppModel.h"
#include "app/model/SettingField.h"
#include "gui/navigation/TabPresenter.h"

#include <QWidget>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class ModelFacets;
class IconButton;
class TabStrip;

// The vertical navigation at the panel's leading edge: the project switcher on top, the entries in
// a column that scrolls, and a footer with the pin and collapse buttons. 158 scaled points wide
// with titles and badges from a panel width of 720, else 50 with icons only.
class Sidebar : public QWidget {
    Q_OBJECT

public:
    explicit Sidebar(AppModel& model, QWidget* parent = nullptr);

    static constexpr double kWideWidth = 158;  // scaled
    static constexpr double kNarrowWidth = 50; // scaled
    static constexpr int kHorizontalPadding = 8;
    static constexpr int kVerticalPadding = 10;
    static constexpr int kSpacing = 8;
    static constexpr int kFooterSpacing = 2;

    TabStrip& strip() const { return *m_strip; }
    IconButton& pinButton() const { return *m_pin; }
    IconButton& collapseButton() const { return *m_collapse; }
    void setBadgeSource(TabPresenter::BadgeSource badges);
    // Places the project switcher (the panel header's) above the entries; the sidebar owns it.
    void setProjectSwitcher(QWidget* switcher);
    bool isWide() const;
    // Whether the footer puts its buttons side by side with room between them (the wide sidebar).
    bool footerIsRow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onPublished(AppModel::Field field);
    void onSettingChanged(SettingField field);
    // Width and footer again, now or, while hidden, when next shown.
    void followWidth();
    void applyWidth();
    void applyFooter();

    AppModel& m_model;
    ModelFacets& m_facets;
    QVBoxLayout* m_column;
    QWidget* m_switcher = nullptr;
    QScrollArea* m_scroll;
    TabStrip* m_strip;
    QBoxLayout* m_footer;
    IconButton* m_pin;
    IconButton* m_collapse;
    bool m_stale = false;
};

} // namespace quillbrook
