#pragma once

#include "gui/pages/github/GitHubConnectFormPresenter.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class ActionOutcome;
class ChecklistView;
class Notice;
class StatusPill;
class SymbolView;
class ThemedLabel;
class ValidatedField;

// The GitHub connect form: key row, list notice, repository picker with its filter, repository
// field, connect row, new-repository panel, and the verification column. It draws what the
// presenter decided and forwards what the user does; fields forward only the user's own edits.
class GitHubConnectFormView : public QWidget {
    Q_OBJECT

public:
    struct Intents {
        std::function<void(const std::string&)> tokenEdited;
        std::function<void(const std::string&)> repositoryEdited;
        std::function<void(const std::string&)> queryEdited;
        std::function<void(const std::string&)> repositoryPicked;
        std::function<void()> loadRepositories;
        std::function<void()> connect;
        std::function<void()> openTokenPage;
        std::function<void()> toggleCreator;
        std::function<void(const std::string&)> newNameEdited;
        std::function<void(bool)> newPrivateChosen;
        std::function<void()> createRepository;
    };

    // What the fields hold.
    struct Fields {
        std::string token;
        std::string repository;
        std::string query;
        std::string newName;
        bool newPrivate = true;
        // The note that the panel stays open while a draft is held.
        bool draftHoldNote = false;
    };

    explicit GitHubConnectFormView(Intents intents, QWidget* parent = nullptr);

    void render(const GitHubConnectFormPresenter::View& view, const Fields& fields);

    ValidatedField* tokenField() const { return m_token; }
    ValidatedField* repositoryField() const { return m_repository; }
    QLineEdit* filterField() const { return m_filter; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* connectButton() const { return m_connect; }
    QPushButton* creatorButton() const { return m_creatorToggle; }
    QPushButton* createButton() const { return m_create; }
    ValidatedField* newNameField() const { return m_newName; }
    QWidget* picker() const { return m_picker; }
    // The picker's rows by full name, in their shown order.
    std::vector<QWidget*> pickerRows() const;
    QWidget* pickerRow(const std::string& fullName) const;
    ChecklistView* checklist() const { return m_checklist; }
    ThemedLabel* explanation() const { return m_explanation; }

protected:
    // Esc in the "New repository" panel closes that panel only, not the panel it sits in.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Return in a field presses the default button, and only while it is enabled.
    void pressDefault();
    void renderRows(const std::vector<GitHubConnectFormPresenter::Row>& rows);

    Intents m_intents;
    ValidatedField* m_token;
    QPushButton* m_load;
    ActionOutcome* m_loading;
    Notice* m_listNotice = nullptr;
    QVBoxLayout* m_noticeSlot;
    // A failed creation's notice, under "Create repository" where the user is, and the failure it
    // shows while the list's notice still says it.
    QVBoxLayout* m_createNoticeSlot;
    Notice* m_createNotice = nullptr;
    std::optional<QString> m_createFailure;
    QWidget* m_picker;
    ThemedLabel* m_pickerHeader;
    QLineEdit* m_filter;
    QScrollArea* m_list;
    QVBoxLayout* m_rowsLayout;
    std::map<std::string, QWidget*> m_rows;
    ValidatedField* m_repository;
    QWidget* m_detected;
    QPushButton* m_connect;
    QPushButton* m_creatorToggle;
    QWidget* m_holdNote;
    QWidget* m_creator;
    ValidatedField* m_newName;
    QRadioButton* m_private;
    QRadioButton* m_public;
    QPushButton* m_create;
    ActionOutcome* m_creating;
    ThemedLabel* m_creatorNote;
    QWidget* m_created;
    ThemedLabel* m_createdText;
    ThemedLabel* m_explanation;
    ChecklistView* m_checklist;
};

} // namespace quillbrook
