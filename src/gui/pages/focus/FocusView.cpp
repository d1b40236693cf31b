#include "gui/pages/focus/FocusView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/text/MarkLimit.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/Card.h"
#include "gui/design/ChoiceSet.h"
#include "gui/design/DropLimit.h"
#include "gui/design/FieldWell.h"
#include "gui/design/Footnote.h"
#include "gui/design/IconTile.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/PanelShortcut.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/pages/focus/FocusRing.h"
#include "gui/pages/focus/WeekBars.h"
#include "gui/pages/github/ConnectFormControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace quillbrook {
namespace focus_view_detail {

// A preset length: a capsule that is tinted with the accent while it is the session's length.
class Chip : public QPushButton {
public:
    explicit Chip(QWidget* parent) : QPushButton(parent) {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(24);
        KeyboardRing::follow();
        // One length of the set is chosen: radio buttons to a screen reader, not check boxes.
        AccessibleControl::mark(this, QAccessible::RadioButton, {});
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 18, 24};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Dimmed with the whole length row while a session runs or pauses.
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
        const bool selected = isChecked();
        painter.fillPath(capsule, selected ? ViewColors::resolve(this, Palette::accent(), 0.14)
                                           : ViewColors::resolve(this, Palette::field()));
        painter.setPen(QPen(selected ? ViewColors::resolve(this, Palette::accent(), 0.45)
                                     : ViewColors::resolve(this, Palette::stroke()),
                            1));
        painter.drawPath(capsule);
        if (KeyboardFocus::shows(this)) {
            painter.setPen(QPen(ViewColors::resolve(this, Palette::accent()), 1.5));
            painter.drawPath(capsule);
        }
        painter.setFont(ViewFonts::system(11, selected ? QFont::DemiBold : QFont::Medium));
        painter.setPen(ViewColors::resolve(this, selected ? Palette::primary() : Palette::secondary()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A 1 × 16 rule between the presets and the stepper.
class Rule : public QWidget {
public:
    explicit Rule(QWidget* parent) : QWidget(parent) { setFixedSize(5, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRectF(2, 0, 1, 16), ViewColors::resolve(this, Palette::stroke()));
    }
};

// The custom length's stepper: a typed length outside its range becomes the nearest one in it,
// and the view hears of it so the page can say the range.
class LengthStepper : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    std::function<void()> onRefused;
    // Return (or Enter) once the typed length stands.
    std::function<void()> onReturn;

    void fixup(QString& input) const override {
        if (onRefused)
            onRefused();
        QSpinBox::fixup(input);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QSpinBox::keyPressEvent(event);
        if (ReturnKey::is(*event) && onReturn) {
            event->accept();
            onReturn();
        }
    }
};

QColor fixedTint(double red, double green, double blue) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
}

} // namespace focus_view_detail

FocusView::FocusView(Intents intents, QWidget* parent, std::function<double()> clock)
    : QWidget(parent), m_intents(std::move(intents)) {
    using namespace focus_view_detail;
    const bool compact = Metrics::isCompact();
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 2);
    page->setSpacing(static_cast<int>(Metrics::scaled(12)));

    // The timer card.
    auto* card = new Card(14, this);
    card->setFixedWidth(static_cast<int>(Metrics::scaled(250)));
    card->setMinimumHeight(static_cast<int>(Metrics::scaled(compact ? 186 : 236)));
    QVBoxLayout* timer = card->contentLayout();
    // The timer's column is centred and as wide as the card.
    timer->setAlignment(Qt::Alignment());
    timer->setSpacing(static_cast<int>(Metrics::scaled(compact ? 10 : 14)));
    timer->addStretch(1);
    m_ring = new FocusRing(card, std::move(clock));
    timer->addWidget(m_ring, 0, Qt::AlignHCenter);
    m_intentionLine = new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary(), 1.0, card);
    m_intentionLine->setTextFormat(Qt::PlainText);
    m_intentionLine->setWordWrap(true);
    m_intentionLine->setAlignment(Qt::AlignHCenter);
    m_intentionLine->setMaximumHeight(QFontMetrics(m_intentionLine->font()).lineSpacing() * 2 + 2);
    timer->addWidget(m_intentionLine);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    m_primary = new QPushButton(card);
    m_primary->setDefault(true);
    m_primary->setFocusPolicy(Qt::TabFocus);
    connect(m_primary, &QPushButton::clicked, this, [this] { act(m_intents.toggle); });
    buttons->addWidget(m_primary);
    m_reset = new QPushButton(card);
    m_reset->setFlat(true);
    m_reset->setFont(ViewFonts::system(11));
    connect(m_reset, &QPushButton::clicked, this, [this] { act(m_intents.reset); });
    buttons->addWidget(m_reset, 0, Qt::AlignHCenter);
    timer->addLayout(buttons);
    timer->addStretch(1);
    page->addWidget(card, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(static_cast<int>(Metrics::scaled(12)));

    // The session group.
    auto* session = new SettingsGroup(QStringLiteral("Session"), "timer", std::nullopt, nullptr, this);
    auto* sessionRow = new QWidget(session);
    auto* sessionLayout = new QHBoxLayout(sessionRow);
    const int gap = static_cast<int>(Metrics::scaled(8));
    sessionLayout->setContentsMargins(0, gap, 0, gap);
    sessionLayout->setSpacing(static_cast<int>(Metrics::scaled(10)));
    if (!compact) {
        auto* scope = new IconTile("scope", fixedTint(0.2, 0.65, 0.7), sessionRow);
        sessionLayout->addWidget(scope);
    }
    m_intent = new QLineEdit(sessionRow);
    m_intent->setFont(ViewFonts::system(13, QFont::Medium));
    m_intent->setMinimumWidth(150);
    m_intent->setFrame(false);

    connect(m_intent, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_intents.editIntent)
            m_intents.editIntent(text.toStdString());
    });
    // The model keeps an intention to a line's bytes: a drop past them is refused whole, so a
    // move from another application keeps its text there rather than land in part.
    new DropLimit(m_intent,
                  [this](const QMimeData& source) {
                      const std::string intent = (m_intent->text() + source.text()).toStdString();
                      return MarkLimit::cut(intent).size() > MarkLimit::lineBytes;
                  },
                  {});
    sessionLayout->addWidget(new FieldWell(m_intent, sessionRow), 1);
    session->addRow(sessionRow);

    m_lengthRow = new QWidget(session);
    // The presets, then the custom length; the compact group has no room for both on one line,
    // so the custom length goes under the presets there.
    auto* lengthRows = new QVBoxLayout(m_lengthRow);
    lengthRows->setContentsMargins(0, 0, 0, gap);
    lengthRows->setSpacing(6);
    auto* lengthLayout = new QHBoxLayout;
    lengthLayout->setSpacing(6);
    lengthRows->addLayout(lengthLayout);
    QHBoxLayout* customLayout = lengthLayout;
    if (compact) {
        customLayout = new QHBoxLayout;
        customLayout->setSpacing(6);
        lengthRows->addLayout(customLayout);
    }
    for (const int minutes : FocusPresenter::kPresetMinutes) {
        auto* chip = new Chip(m_lengthRow);
        chip->setText(QStringLiteral("%1m").arg(minutes));
        connect(chip, &QPushButton::clicked, this, [this, minutes] {
            if (m_intents.choose)
                m_intents.choose(minutes);
        });
        lengthLayout->addWidget(chip);
        m_presets.push_back(chip);
    }
    // The presets are one Tab stop, the arrows choosing the next length.
    m_lengths = new ChoiceSet(m_lengthRow, QStringLiteral("Session length"), [this](std::size_t index) {
        if (index < FocusPresenter::kPresetMinutes.size() && m_intents.choose)
            m_intents.choose(FocusPresenter::kPresetMinutes[index]);
    });
    m_lengths->setChoices(std::vector<QWidget*>(m_presets.begin(), m_presets.end()));
    if (!compact)
        lengthLayout->addWidget(new Rule(m_lengthRow));
    auto* stepper = new LengthStepper(m_lengthRow);
    stepper->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The refusal is told once the stepper holds the corrected length, so the page sees the new
    // length before it hears why.
    stepper->onRefused = [this] { m_refusalPending = true; };
    m_stepper = stepper;
    m_stepper->setRange(FocusPresenter::kCustomMinimum, FocusPresenter::kCustomMaximum);
    m_stepper->setSingleStep(FocusPresenter::kCustomStep);
    m_stepper->setSuffix(QStringLiteral("m"));
    m_stepper->setAlignment(Qt::AlignRight);
    m_stepper->setFont(ViewFonts::system(11));
    m_stepper->setValue(FocusPresenter::kCustomInitial);
    connect(m_stepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_rendering && m_intents.stepCustom)
            m_intents.stepCustom(value);
    });
    connect(m_stepper, &QAbstractSpinBox::editingFinished, this, [this] { tellRefusal(); });
    customLayout->addWidget(m_stepper);
    // The stepper never shrinks below its longest value ("180m").
    m_stepper->setMinimumWidth(m_stepper->sizeHint().width());
    m_use = ConnectFormControls::button("");
    m_using = new ActionOutcome(m_use, [this] {
        // A length still being typed counts as it will stand; one out of range is used as corrected,
        // and the page says the range.
        m_stepper->interpretText();
        tellRefusal();
        if (m_intents.choose)
            m_intents.choose(m_stepper->value());
    });
    customLayout->addWidget(m_use);
    // Return in the stepper uses the length, as "Use" does.
    stepper->onReturn = [this] {
        if (m_use->isEnabled())
            m_use->click();
    };
    lengthLayout->addStretch(1);
    if (customLayout != lengthLayout)
        customLayout->addStretch(1);
    session->addWidget(m_lengthRow);
    m_lengthFootnote = new Footnote(QStringLiteral("Reset the timer to change its length."), session);
    session->addWidget(m_lengthFootnote);
    m_rangeFootnote = new Footnote(QString(), session);
    m_rangeFootnote->hide();
    session->addWidget(m_rangeFootnote);
    column->addWidget(session);

    // The today group.
    auto* today = new SettingsGroup(QStringLiteral("Today"), "checkmark.circle", std::nullopt, nullptr, this);
    auto* todayRow = new QWidget(today);
    auto* todayLayout = new QHBoxLayout(todayRow);
    const int todayGap = static_cast<int>(Metrics::scaled(compact ? 4 : 8));
    todayLayout->setContentsMargins(0, todayGap, 0, todayGap);
    todayLayout->setSpacing(16);
    auto* figures = new QWidget(todayRow);
    // At least its column's width, wider for a longer sessions line (in Spanish).
    figures->setMinimumWidth(150);
    figures->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* figuresLayout = new QHBoxLayout(figures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    figuresLayout->setSpacing(10);
    figuresLayout->addWidget(new IconTile("flame.fill", fixedTint(0.92, 0.55, 0.2), figures));
    auto* numbers = new QVBoxLayout;
    numbers->setSpacing(2);
    auto* minutesRow = new QHBoxLayout;
    minutesRow->setSpacing(3);
    m_todayMinutes = new ThemedLabel(QStringLiteral("0"), ViewFonts::system(22, QFont::DemiBold),
                                     Palette::accent(), 1.0, figures);
    minutesRow->addWidget(m_todayMinutes, 0, Qt::AlignBaseline);
    minutesRow->addWidget(new ThemedLabel(ViewText::localized(QStringLiteral("min")), ViewFonts::system(11),
                                          Palette::secondary(), 1.0, figures),
                          0, Qt::AlignBaseline);
    minutesRow->addStretch(1);
    numbers->addLayout(minutesRow);
    m_sessions = new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary(), 1.0, figures);
    numbers->addWidget(m_sessions);
    figuresLayout->addLayout(numbers, 1);
    todayLayout->addWidget(figures);
    m_week = new WeekBars(todayRow);
    todayLayout->addWidget(m_week, 1);
    today->addRow(todayRow);
    if (!compact)
        today->addWidget(new Footnote(
            QStringLiteral("Only sessions that reach zero count. The timer follows the clock."), today));
    column->addWidget(today);
    column->addStretch(1);
    page->addLayout(column, 1);

    PanelShortcut::add(QKeySequence(Qt::Key_Space), this, Qt::WidgetWithChildrenShortcut,
                       [this] { onSpace(); });
}

FocusView::~FocusView() {
    // The stepper may hold the keyboard: the editing it ends as the page goes must reach no part
    // of the page already gone.
    m_stepper->disconnect(this);
    auto* stepper = static_cast<focus_view_detail::LengthStepper*>(m_stepper);
    stepper->onRefused = nullptr;
    stepper->onReturn = nullptr;
}

void FocusView::onSpace() {
    // A focused button (a chip, "Use", "Reset") takes Space as its own press; the intention field
    // types it (it takes the key before any shortcut).
    QWidget* focused = focusWidget();
    if (auto* button = qobject_cast<QAbstractButton*>(focused); button && button != m_primary) {
        if (button->isEnabled())
            button->click();
        return;
    }
    act(m_intents.toggle);
}

void FocusView::act(const std::function<void()>& intent) {
    if (!intent)
        return;
    m_actedIn = m_phase;
    intent();
}

void FocusView::tellRefusal() {
    if (!std::exchange(m_refusalPending, false))
        return;
    if (m_intents.refuseCustom)
        m_intents.refuseCustom();
}

void FocusView::render(const FocusPresenter::View& view, const std::string& intent) {
    m_rendering = true;
    m_ring->setArc(view.arc, view.tone);
    m_ring->setTexts(QString::fromStdString(view.time), ViewText::of(view.status),
                     view.phase == FocusSession::Phase::completed);
    const QString line = view.intentionLine ? QString::fromStdString(*view.intentionLine) : QString();
    m_intentionLine->setText(line);
    m_intentionLine->setVisible(view.intentionLine.has_value());
    m_primary->setText(ViewText::of(view.primaryTitle));
    m_reset->setText(ViewText::localized(QStringLiteral("Reset")));
    // Bare verbs, named with what they act on.
    for (QPushButton* button : {m_primary, m_reset})
        AccessibleName::set(button,
                            ViewText::of(TextKey("Focus session: %@", {button->text().toStdString()})));
    // Reset from the keyboard leaves it on the session's own button, not on the next control.
    KeyboardHandOff::setEnabled(m_reset, view.resetEnabled, m_primary);
    const QString shownIntent = QString::fromStdString(intent);
    if (m_intent->text() != shownIntent)
        m_intent->setText(shownIntent);
    m_intent->setPlaceholderText(ViewText::localized(QStringLiteral("What are you shipping?")));
    AccessibleName::set(m_intent, ViewText::localized(QStringLiteral("Session intention")));
    AccessibleName::set(m_stepper, ViewText::localized(QStringLiteral("Custom length")));
    const QWidget* chosenLength = nullptr;
    for (std::size_t i = 0; i < m_presets.size() && i < view.presets.size(); ++i) {
        m_presets[i]->setChecked(view.presets[i].selected);
        m_presets[i]->setText(QString::fromStdString(view.presets[i].label));
        if (view.presets[i].selected)
            chosenLength = m_presets[i];
    }
    m_lengths->setChosen(chosenLength);
    const int custom = std::stoi(view.customLabel);
    if (m_stepper->value() != custom)
        m_stepper->setValue(custom);
    m_use->setText(ViewText::localized(QStringLiteral("Use")));
    AccessibleName::set(m_use, ViewText::of(TextKey("Custom length: %@", {m_use->text().toStdString()})));
    // The length chosen is heard as the ring tells it.
    m_using->show(
        true, nullptr,
        {false, QString(), QString::fromStdString(view.time) + QLatin1Char(' ') + ViewText::of(view.status)});
    // A session started with the pointer while a length held the keyboard leaves it on the
    // session's own button.
    KeyboardHandOff::setEnabled(m_lengthRow, view.lengthEnabled, m_primary);
    // The field's own colours follow the appearance, on the well's background.
    ViewColors::applyFieldColors(m_intent);
    m_lengthFootnote->setVisible(view.lengthFootnote);
    m_rangeFootnote->setVisible(view.customRange.has_value());
    if (view.customRange)
        m_rangeFootnote->setText(ViewText::of(*view.customRange));
    m_todayMinutes->setText(QString::number(view.todayMinutes));
    m_sessions->setText(ViewText::of(view.sessionsToday));
    m_week->setBars(view.bars, ViewText::of(view.chartLabel));
    // The session started, paused, resumed or reset is heard as the ring tells it.
    m_phase = view.phase;
    if (m_actedIn && *m_actedIn != view.phase) {
        m_actedIn.reset();
        ActionOutcome::tell(this,
                            QString::fromStdString(view.time) + QLatin1Char(' ') + ViewText::of(view.status));
    }
    m_rendering = false;
}

} // namespace quillbrook
