#pragma once

// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/SettingsScreenPresenter.h"
#endif

#include "gui/design/ThemedLabel.h"
#include <QAbstractButton>
#include <QPointer>

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class NavigationList;
class Notice;

// One pane's entry in the settings sidebar: its tile and title, the accent behind it while
// selected. The whole row takes clicks; the screen's list (`NavigationList`) tells screen readers
// which pane is shown.
class SettingsSidebarItem : public QAbstractButton {
    Q_OBJECT

public:
    explicit SettingsSidebarItem(const SettingsScreenPresenter::SidebarItem& item, QWidget* parent = nullptr);

    void render(const SettingsScreenPresenter::SidebarItem& item);
    SettingsPane pane() const { return m_pane; }
    bool isSelected() const { return m_selected; }
    ThemedLabel* title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets the title in the room the item has now: shrunk to 70 % before it is cut.
    void fitTitle();

    SettingsPane m_pane;
    bool m_selected = false;
    QString m_titleText;
    ThemedLabel* m_title;
};

// A confirmation drawn inside the panel, over the settings screen, so the panel never loses the
// pointer to a window of its own: a card with the title, the message, a cancel button and the
// destructive one. Escape cancels.
class ConfirmationSheet : public QWidget {
    Q_OBJECT

public:
    // The card's width where the sheet has room for it.
    static constexpr int kCardWidth = 440;

    explicit ConfirmationSheet(QWidget* parent);

    void present(const SettingsScreenPresenter::Confirmation& confirmation);
    // Gives the keyboard to Cancel unless a control of the sheet has it already (Return there keeps
    // what was to be confirmed), as the press that opened the sheet came: a key brings its ring.
    void takeKeyboard();
    // Hides the sheet, handing the keyboard it holds back first (to the opener, else the
    // successor), so it does not pass through the sheet's buttons on its way out.
    void dismiss();
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    // The control that takes the keyboard back when what opened the sheet went with what was
    // confirmed (a note's Delete… with its note); without one, the first control around the sheet.
    std::function<QWidget*()> successor;

    QLabel* title() const { return m_title; }
    QLabel* message() const { return m_message; }
    QPushButton* destructiveButton() const { return m_destructive; }
    QPushButton* cancelButton() const { return m_cancel; }
    QWidget* card() const { return m_card; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeCard();
    // Gives the keyboard back to the opener, else to the successor.
    void giveBack();

    ThemedLabel* m_title;
    ThemedLabel* m_message;
    QPushButton* m_destructive;
    QPushButton* m_cancel;
    QWidget* m_card;
    QPointer<QWidget> m_opener;
    bool m_openerFromKeyboard = false;
};

// The settings screen: the sidebar of panes on the left, the shown pane on the right (in a scroll
// area of its own for every pane but Integrations, whose catalogue scrolls itself), a notice over
// the pane while the settings file cannot be written, and the confirmation sheet.
class SettingsScreenView : public QWidget {
    Q_OBJECT

public:
    struct View {
        std::vector<SettingsScreenPresenter::SidebarItem> sidebar;
        bool settingsWriteFailed = false;
        std::optional<SettingsScreenPresenter::Confirmation> confirmation;
    };

    explicit SettingsScreenView(QWidget* parent = nullptr);

    void render(const View& view);
    // Shows `content` as the pane's content; the previous pane's widgets go. A new scroll area
    // each time, so every pane opens at its top.
    void showPane(SettingsPane pane, QWidget* content);

    std::function<void(SettingsPane)> onSelect;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    // The control that takes the keyboard back when what opened the sheet went with what was
    // confirmed (a note's Delete… with its note); without one, the first control around the sheet.
    std::function<QWidget*()> successor;

    const std::vector<SettingsSidebarItem*>& sidebarItems() const { return m_items; }
    QWidget* paneContent() const { return m_content; }
    QScrollArea* paneScrollArea() const { return m_scroll; }
    Notice* writeFailureNotice() const { return m_writeFailure; }
    ConfirmationSheet* confirmationSheet() const { return m_sheet; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePaneAfterSidebar();

    QWidget* m_sidebar;
    QVBoxLayout* m_sidebarLayout;
    NavigationList* m_sidebarList = nullptr;
    std::vector<SettingsSidebarItem*> m_items;
    QVBoxLayout* m_contentLayout;
    Notice* m_writeFailure;
    QWidget* m_paneHolder = nullptr;
    SettingsPane m_pane = SettingsPane::appearance;
    QWidget* m_content = nullptr;
    QScrollArea* m_scroll = nullptr;
    ConfirmationSheet* m_sheet;
};

} // namespace quillbrook
