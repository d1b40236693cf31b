#pragma once

#include "gui/pages/tools/ToolsPresenter.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillbrook {

class ListEntry;
class ListWell;
class NavigationList;
class ToolInput;
class Notice;
class SettingsGroup;

// The tools page: the list of the twelve tools beside the selected tool's group (its buttons, the
// input and result panes and the error notice). It renders a ToolsPresenter::View and forwards
// what the user does; it decides nothing.
class ToolsView : public QWidget {
public:
    struct Intents {
        std::function<void(DeveloperTool)> selectTool;
        std::function<void(const std::string&)> editInput;
        std::function<void()> paste;
        std::function<void()> clear;
        std::function<void()> swap;
        std::function<void()> generate;
        std::function<void()> copy;
        std::function<void()> save;
        // The input refused a paste past its limit.
        std::function<void()> refused = nullptr;
    };

    explicit ToolsView(Intents intents, QWidget* parent = nullptr);

    void render(const ToolsPresenter::View& view);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;

    // For tests and the gallery.
    ListEntry* toolEntry(DeveloperTool tool) const;
    ToolInput* input() const { return m_input; }
    ToolInput* result() const { return m_result; }
    QPushButton* button(const char* key) const;
    // Null while hidden.
    Notice* notice() const;
    Notice* saveNotice() const;
    QWidget* inputPane() const { return m_inputPane; }

private:
    // A button that holds the keyboard as it is disabled hands it to `holder` (when given).
    void setButton(QPushButton* button, const ToolsPresenter::Button& state, QWidget* holder = nullptr);
    void setNotice(Notice* notice, const std::optional<ShownText>& text);

    Intents m_intents;
    std::vector<ListEntry*> m_entries;
    NavigationList* m_list = nullptr;
    ListWell* m_well;
    SettingsGroup* m_group = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_swap = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_save = nullptr;
    QWidget* m_inputPane = nullptr;
    ToolInput* m_input = nullptr;
    ToolInput* m_result = nullptr;
    Notice* m_notice = nullptr;
    Notice* m_saveNotice = nullptr;
    // The input and the result as last rendered or typed.
    std::string m_shownInput;
    std::string m_shownResult;
    bool m_rendering = false;
};

} // namespace quillbrook
