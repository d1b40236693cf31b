#pragma once

// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/AppearancePanePresenter.h"
#endif

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace quillbrook {

class ChoiceSet;
class SegmentedPicker;
class Switch;

// One accent swatch: a circle of the accent's colour, ringed and ticked while it is the choice.
class AccentSwatch : public QAbstractButton {
    Q_OBJECT

public:
    explicit AccentSwatch(AccentChoice choice, QWidget* parent = nullptr);

    void render(const AppearancePanePresenter::Swatch& swatch);
    bool isMarked() const { return m_marked; }
    // The swatch, its chosen ring 3 px around it and, 2 px further out, the keyboard's ring.
    static constexpr int kSize = 28;
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    AccentChoice m_choice;
    bool m_marked = false;
};

// The Appearance pane: theme, accent, language and the tabs' names, in one group.
class AppearancePaneView : public QWidget {
    Q_OBJECT

public:
    struct View {
        std::vector<SettingsChoice> themes;
        std::vector<AppearancePanePresenter::Swatch> accents;
        std::vector<SettingsChoice> languages;
        bool showTabLabels = true;
    };

    explicit AppearancePaneView(QWidget* parent = nullptr);
    void render(const View& view);

    std::function<void(const std::string&)> onTheme;
    std::function<void(const std::string&)> onAccent;
    std::function<void(const std::string&)> onLanguage;
    std::function<void(bool)> onTabLabels;

    SegmentedPicker* themePicker() const { return m_theme; }
    SegmentedPicker* languagePicker() const { return m_language; }
    const std::vector<AccentSwatch*>& swatches() const { return m_swatches; }
    Switch* tabLabelsSwitch() const { return m_tabLabels; }

private:
    SegmentedPicker* m_theme;
    SegmentedPicker* m_language;
    std::vector<AccentSwatch*> m_swatches;
    ChoiceSet* m_accents = nullptr;
    Switch* m_tabLabels;
};

// The Layout pane: the panel's navigation, size, what the collapsed bar shows and the mascot,
// beside the overview's cards.
class LayoutPaneView : public QWidget {
    Q_OBJECT

public:
    struct View {
        std::vector<SettingsChoice> navigation;
        std::vector<SettingsChoice> panelSizes;
        std::vector<SettingsChoice> compactStyles;
        bool mascotEnabled = true;
        bool showDeployCard = true;
        bool showFocusCard = true;
        bool showNotesCard = true;
    };

    explicit LayoutPaneView(QWidget* parent = nullptr);
    void render(const View& view);

    std::function<void(const std::string&)> onNavigation;
    std::function<void(const std::string&)> onPanelSize;
    std::function<void(const std::string&)> onCompactStyle;
    std::function<void(bool)> onMascot;
    std::function<void(bool)> onDeployCard;
    std::function<void(bool)> onFocusCard;
    std::function<void(bool)> onNotesCard;

    SegmentedPicker* navigationPicker() const { return m_navigation; }
    SegmentedPicker* panelSizePicker() const { return m_panelSize; }
    SegmentedPicker* compactStylePicker() const { return m_compactStyle; }
    Switch* mascotSwitch() const { return m_mascot; }
    Switch* deployCardSwitch() const { return m_deploy; }
    Switch* focusCardSwitch() const { return m_focus; }
    Switch* notesCardSwitch() const { return m_notes; }

private:
    SegmentedPicker* m_navigation;
    SegmentedPicker* m_panelSize;
    SegmentedPicker* m_compactStyle;
    Switch* m_mascot;
    Switch* m_deploy;
    Switch* m_focus;
    Switch* m_notes;
};

} // namespace quillbrook
