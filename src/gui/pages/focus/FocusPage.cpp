#include "gui/pages/focus/FocusPage.h"

#include "gui/design/ActionOutcome.h"
#include "gui/design/PageFrame.h"
#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/focus/FocusPresenter.h"
#include "gui/pages/focus/FocusView.h"

#include <QVBoxLayout>

namespace quillbrook {

FocusPage::FocusPage(PageSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources), m_view(nullptr),
      m_burst(new ChangeBurst([this] { recompute(); }, this)),
      m_customMinutes(FocusPresenter::initialCustomMinutes(sources.focus.focus())) {
    FocusView::Intents intents;
    intents.toggle = [this] { m_sources.focus.toggleFocus(); };
    intents.reset = [this] { m_sources.focus.resetFocus(); };
    intents.choose = [this](int minutes) {
        // The custom length the stepper corrected keeps the note that says the range: the user
        // typed another.
        if (minutes != m_customMinutes)
            m_customRefused = false;
        m_sources.focus.resetFocus(minutes);
        m_burst->schedule();
    };
    intents.stepCustom = [this](int minutes) {
        const int stepped = FocusPresenter::steppedCustomMinutes(minutes, 0);
        if (stepped != m_customMinutes)
            m_customRefused = false;
        m_customMinutes = stepped;
        m_burst->schedule();
    };
    // Told when the typed length is submitted (Return, or the field left), as the stepper takes
    // the nearest length in the range: the rule under it is heard once, not on every keystroke.
    intents.refuseCustom = [this] {
        m_customRefused = true;
        m_burst->schedule();
        ActionOutcome::tell(m_view, ViewText::of(FocusPresenter::customRangeRule()));
    };
    intents.editIntent = [this](const std::string& text) { m_sources.focus.setFocusIntent(text); };
    m_view = new FocusView(std::move(intents), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_burst->follow(&m_sources.focus, &FocusFacet::changed);
    m_burst->follow(&m_sources.clock, &ClockFacet::changed);
    m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
    recompute();
}

void FocusPage::flush() {
    m_burst->flush();
}

void FocusPage::recompute() {
    FocusPresenter::State state;
    state.focus = m_sources.focus.focus();
    state.log = m_sources.focus.focusLog();
    state.now = m_sources.clock.now();
    state.calendar = m_sources.clock.calendar();
    state.intent = m_sources.focus.focusIntent();
    state.locale = m_sources.settings.locale();
    state.customMinutes = m_customMinutes;
    state.customRefused = m_customRefused;
    m_view->render(FocusPresenter::present(state), state.intent);
}

QWidget* createFocusPage(PageSources& sources, QWidget* parent) {
    auto* frame = new PageFrame(parent);
    frame->setContent(new FocusPage(sources));
    return frame;
}

} // namespace quillbrook
