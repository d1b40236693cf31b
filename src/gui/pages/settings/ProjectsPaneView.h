#pragma once

#include "gui/design/ThemedLabel.h"
// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/ProjectsPanePresenter.h"
#endif

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class ConnectionValueLabel;
class Notice;
class SettingsRow;

// A connection's value: one line, cut in the middle when it is too long, at most 260 points wide,
// dimmed while nothing is connected. The whole text is in the tooltip when it is cut.
class ConnectionValueLabel : public ThemedLabel {
    Q_OBJECT

public:
    explicit ConnectionValueLabel(QWidget* parent = nullptr);
    void render(const ProjectsPanePresenter::ConnectionValue& value);
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The Projects pane: the selected project's name and folder, what it is connected to, the guided
// setup and the removal (confirmed by the screen).
class ProjectsPaneView : public QWidget {
    Q_OBJECT

public:
    explicit ProjectsPaneView(QWidget* parent = nullptr);
    // `rename` is the field's text as the screen keeps it; the field is only written when it differs.
    void render(const ProjectsPanePresenter::View& view, const std::string& rename);

    std::function<void(const std::string&)> onRenameEdited;
    // Return in the field; the adapter decides whether it renames.
    std::function<void()> onRenameSubmitted;
    std::function<void()> onRename;
    std::function<void()> onChooseFolder;
    std::function<void()> onRemoveFolder;
    std::function<void()> onManageConnections;
    std::function<void()> onRunSetup;
    std::function<void()> onRemoveProject;

    QLineEdit* nameField() const { return m_name; }
    QPushButton* renameButton() const { return m_rename; }
    SettingsRow* folderRow() const { return m_folderRow; }
    QPushButton* removeFolderButton() const { return m_removeFolder; }
    QPushButton* chooseFolderButton() const { return m_chooseFolder; }
    ConnectionValueLabel* githubValue() const { return m_github; }
    ConnectionValueLabel* vercelValue() const { return m_vercel; }
    ConnectionValueLabel* otherToolsValue() const { return m_other; }
    SettingsRow* removalRow() const { return m_removalRow; }
    QPushButton* removeProjectButton() const { return m_remove; }
    // The notices shown: the name problem's first, under the name row, then those at the end of
    // the Project group.
    const std::vector<Notice*>& notices() const { return m_notices; }

private:
    QLineEdit* m_name;
    QPushButton* m_rename;
    SettingsRow* m_folderRow;
    QPushButton* m_removeFolder;
    QPushButton* m_chooseFolder;
    QWidget* m_nameNotices;
    QVBoxLayout* m_noticeColumn;
    std::vector<Notice*> m_notices;
    std::optional<ShownText> m_shownNameNotice;
    std::vector<ShownText> m_shownNotices;
    ConnectionValueLabel* m_github;
    ConnectionValueLabel* m_vercel;
    ConnectionValueLabel* m_other;
    SettingsRow* m_removalRow;
    QPushButton* m_remove;
};

} // namespace quillbrook
