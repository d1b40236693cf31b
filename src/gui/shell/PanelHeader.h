#pragma once

#include "app/design/Tone.h"
#include "gui/shell/ProjectSwitcher.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;

namespace quillbrook {
namespace panel_header_detail {
class HeaderLayout;
}

class AttentionButton;
class ElidedLabel;
class IconButton;
class SymbolView;
class ThemedLabel;

// The row at the top of the open panel: in the tab layout the project switcher, then the page's
// title (or the overview's verdict) with its detail line (left out where the title would be cut),
// the attention shortcut, and the pin and collapse buttons. It renders what it is given and forwards presses;
// it decides nothing itself.
class PanelHeader : public QWidget {
    Q_OBJECT

public:
    struct Verdict {
        QString text;
        Tone tone = Tone::neutral;
        std::string symbol;
        bool operator==(const Verdict&) const = default;
    };

    struct View {
        bool sidebar = false;
        QString title;
        // Replaces the title on the overview of a connected project.
        std::optional<Verdict> verdict;
        QString detail;
        // Why the panel is kept open, beside the detail in the warning colour; empty: not held.
        QString hold;
        // The attention control's tone; absent: not shown.
        std::optional<Tone> attention;
        QString attentionText;
        bool pinned = false;
        QString projectName;
        std::vector<ProjectSwitcher::Entry> projects;
        bool operator==(const View&) const = default;
    };

    static constexpr double kTitleFont = 15;
    static constexpr double kDetailFont = 11;
    static constexpr int kSpacing = 10;

    explicit PanelHeader(QWidget* parent = nullptr);

    void render(const View& view);

    ProjectSwitcher* switcher() const { return m_switcher; }
    ElidedLabel* title() const { return m_title; }
    SymbolView* verdictSymbol() const { return m_verdictSymbol; }
    ElidedLabel* detail() const { return m_detail; }
    ElidedLabel* hold() const { return m_hold; }
    AttentionButton* attention() const { return m_attention; }
    IconButton* pin() const { return m_pin; }
    IconButton* collapse() const { return m_collapse; }
    // Whether the detail was left out of the line to keep the title whole; the title's hover and
    // accessible description then carry it.
    bool detailLeftOut() const;

    std::function<void()> onTogglePin;
    std::function<void()> onCollapse;
    std::function<void()> onAttention;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    panel_header_detail::HeaderLayout* m_line = nullptr;
    ProjectSwitcher* m_switcher;
    SymbolView* m_verdictSymbol;
    ElidedLabel* m_title;
    ElidedLabel* m_detail;
    ElidedLabel* m_hold;
    AttentionButton* m_attention;
    IconButton* m_pin;
    IconButton* m_collapse;
};

} // namespace quillbrook
