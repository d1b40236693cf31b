#pragma once

#include "gui/pages/deployments/VercelConnectFormPresenter.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class ActionOutcome;
class ChecklistView;
class Notice;
class ThemedLabel;
class ValidatedField;

// The Vercel connect form: token row, list notice, project picker, manual rows, manual entry,
// connect row, and the verification column. It draws what the presenter decided and forwards
// what the user does; fields forward only the user's own edits.
class VercelConnectFormView : public QWidget {
    Q_OBJECT

public:
    struct Intents {
        std::function<void(const std::string&)> tokenEdited;
        std::function<void(const std::string&)> projectEdited;
        std::function<void(const std::string&)> teamEdited;
        std::function<void()> loadProjects;
        // A picker row or a manual row's remove button.
        std::function<void(const std::string& projectID)> toggled;
        std::function<void()> add;
        std::function<void()> connect;
        std::function<void()> openTokenPage;
    };

    struct Fields {
        std::string token;
        std::string project;
        std::string team;
        bool draftHoldNote = false;
    };

    explicit VercelConnectFormView(Intents intents, QWidget* parent = nullptr);

    void render(const VercelConnectFormPresenter::View& view, const Fields& fields);

    ValidatedField* tokenField() const { return m_token; }
    ValidatedField* projectField() const { return m_project; }
    ValidatedField* teamField() const { return m_team; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* connectButton() const { return m_connect; }
    QWidget* picker() const { return m_picker; }
    QWidget* pickerRow(const std::string& projectID) const;
    QWidget* manualRow(const std::string& projectID) const;
    ChecklistView* checklist() const { return m_checklist; }

private:
    void pressDefault();
    template <typename Row, typename Make>
    // Shows `shown` as rows in `layout`, Tab reaching them after `before`; the last row, else `before`.
    // A row that goes while it holds the keyboard hands it to the next row that stays (its
    // `make.focusTarget`), else to `fallback`.
    QWidget* keep(std::map<std::string, QWidget*>& rows, QVBoxLayout* layout, const std::vector<Row>& shown,
                  Make make, QWidget* before, QWidget* fallback);
    // Return in the manual entry's fields: adds the typed project; with nothing typed, the form's
    // default action, unless the Return before it added one a moment ago (a double press).
    void addOrPressDefault();

    Intents m_intents;
    ValidatedField* m_token;
    QPushButton* m_load;
    ActionOutcome* m_loading;
    Notice* m_listNotice = nullptr;
    QVBoxLayout* m_noticeSlot;
    QWidget* m_picker;
    ThemedLabel* m_pickerHeader;
    QScrollArea* m_list;
    QVBoxLayout* m_pickerRows;
    std::map<std::string, QWidget*> m_pickerByID;
    QVBoxLayout* m_manualRows;
    std::map<std::string, QWidget*> m_manualByID;
    ValidatedField* m_project;
    ValidatedField* m_team;
    QPushButton* m_add;
    ActionOutcome* m_adding;
    QPushButton* m_connect;
    QWidget* m_holdNote;
    ThemedLabel* m_explanation;
    ChecklistView* m_checklist;
    // Since the last Return that added a project.
    QElapsedTimer m_addedByReturn;
};

} // namespace quillbrook
