#include "gui/design/ChecklistView.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/Announcer.h"
#include "gui/design/ProgressSpinner.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/InView.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quillbrook {

ChecklistView::ChecklistView(QWidget* parent) : QWidget(parent), m_rows(new QVBoxLayout(this)) {
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A form hands the keyboard here while it verifies, so it is named as the column's title, and
    // shows it by the ring when a key started the verification. It stays a Tab stop, so the
    // outcome is reached again once the keyboard left it.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(ViewText::localized(QStringLiteral("Verification")));
    KeyboardRing::add(this, 6);
}

ChecklistView::Mark ChecklistView::markFor(ConnectionCheck::State state) {
    using State = ConnectionCheck::State;
    switch (state) {
    case State::pending:
        return {"circle", Palette::secondary(), 0.5};
    case State::running:
        return {nullptr, Palette::secondary(), 1.0};
    case State::passed:
        return {"checkmark.circle.fill", Palette::success(), 1.0};
    case State::warning:
        return {"exclamationmark.circle.fill", Palette::warning(), 1.0};
    case State::failed:
        return {"xmark.circle.fill", Palette::failure(), 1.0};
    }
    return {"circle", Palette::secondary(), 0.5};
}

ColorPair ChecklistView::titleColor(ConnectionCheck::State state) {
    return state == ConnectionCheck::State::pending ? Palette::secondary() : Palette::primary();
}

ColorPair ChecklistView::detailColor(ConnectionCheck::State state) {
    return state == ConnectionCheck::State::failed ? Palette::failure() : Palette::secondary();
}

TextKey ChecklistView::stateWord(ConnectionCheck::State state) {
    using State = ConnectionCheck::State;
    switch (state) {
    case State::pending:
        return TextKey("not checked yet");
    case State::running:
        return TextKey("checking");
    case State::passed:
        return TextKey("passed");
    case State::warning:
        return TextKey("passed with a warning");
    case State::failed:
        return TextKey("failed");
    }
    return TextKey("not checked yet");
}

QString ChecklistView::accessibleName(const ConnectionCheck& check) {
    QString name = ViewText::localized(QString::fromStdString(check.title)) + QStringLiteral(": ") +
                   ViewText::of(stateWord(check.state));
    if (check.detail)
        name += QStringLiteral(" \u2014 ") + ViewText::localized(QString::fromStdString(*check.detail));
    return name;
}

QString ChecklistView::outcome(const ConnectionChecks& checks) {
    using State = ConnectionCheck::State;
    for (const ConnectionCheck& check : checks)
        if (check.state == State::failed)
            return accessibleName(check);
    if (!succeeded(checks))
        return {};
    for (const ConnectionCheck& check : checks)
        if (check.state == State::warning)
            return accessibleName(check);
    return ViewText::localized(QStringLiteral("Verification")) + QStringLiteral(": ") +
           ViewText::of(stateWord(State::passed));
}

void ChecklistView::setChecks(const ConnectionChecks& checks) {
    QString ended;
    if (m_awaitingOutcome) {
        ended = outcome(checks);
        if (!ended.isEmpty())
            m_awaitingOutcome = false;
    }
    if (!m_built || checks != m_checks) {
        m_built = true;
        m_checks = checks;
        while (QLayoutItem* item = m_rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const ConnectionCheck& check : m_checks)
            m_rows->addWidget(makeRow(check));
        // Room for the keyboard's ring around the rows, clear of their marks and their text; an
        // empty list takes no room at all.
        m_rows->setContentsMargins(m_checks.empty() ? QMargins() : QMargins(4, 3, 4, 3));
        updateGeometry();
    }
    // Reached with Tab, the list is heard whole: its rows are drawn, not controls of their own.
    QString rows;
    for (const ConnectionCheck& check : m_checks) {
        if (!rows.isEmpty())
            rows += rows.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ");
        rows += accessibleName(check);
    }
    m_described = rows;
    // The outcome the user waited for is told, even where the list holds the keyboard: not every
    // screen reader reads a description that changes under the keyboard (Orca 43 does not). The
    // description then waits until the keyboard leaves, so the outcome is heard once.
    if (!ended.isEmpty() && !m_quiet && hasFocus() && accessibleDescription() != rows)
        m_quiet = true;
    if (!m_quiet)
        AccessibleName::setDescription(this, rows);
    // The outcome the user waited for is where they look, and the keyboard comes along where it
    // cannot show beside the control that holds it; that move comes first, so what the outcome
    // says is heard after the focus change rather than cut short by it.
    if (!ended.isEmpty()) {
        m_outcomeRead = false;
        m_outcomeWaiting = true;
        InView::reveal(this, InView::Keyboard::followsFeedback);
        // Told once the keyboard has settled (the form hands it here later in this turn), and only
        // where the list does not tell it already: its description, changed while it holds the
        // keyboard or read by the keyboard coming here once it shows the outcome, says it.
        const QPointer<ChecklistView> self(this);
        ActionOutcome::tell(this, ended, nullptr, [self] {
            if (!self)
                return false;
            self->m_outcomeWaiting = false;
            const bool read = self->m_outcomeRead && self->hasFocus();
            if (!read)
                self->m_told.start();
            return read;
        });
    }
}

void ChecklistView::focusInEvent(QFocusEvent* event) {
    if (m_outcomeWaiting) {
        m_outcomeRead = true;
    } else if (m_told.isValid() && m_told.elapsed() < Announcer::kShownMilliseconds) {
        // The keyboard follows an outcome just said (the list came into view after it): its
        // arrival is heard by the list's name alone, not the rows again. Set before Qt sends the
        // focus event, which reads the description.
        m_quiet = true;
        AccessibleName::setDescription(this, QString());
    } else {
        // Back before the rows were given back: the keyboard arriving reads them.
        AccessibleName::setDescription(this, m_described);
    }
    m_told.invalidate();
    QWidget::focusInEvent(event);
}

void ChecklistView::focusOutEvent(QFocusEvent* event) {
    if (m_quiet) {
        m_quiet = false;
        // Given back once the keyboard has landed elsewhere: changed while a screen reader is still
        // here (Qt tells it of the next control after this), the rows would be read out again.
        const QPointer<ChecklistView> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && !self->hasFocus())
                    AccessibleName::setDescription(self, self->m_described);
            },
            Qt::QueuedConnection);
    }
    QWidget::focusOutEvent(event);
}

QWidget* ChecklistView::makeRow(const ConnectionCheck& check) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString(check.id));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(7);

    auto* markFrame = new QWidget;
    markFrame->setFixedSize(14, 14);
    auto* markLayout = new QHBoxLayout(markFrame);
    markLayout->setContentsMargins(0, 0, 0, 0);
    const Mark mark = markFor(check.state);
    if (mark.symbol != nullptr)
        markLayout->addWidget(new SymbolView(mark.symbol, 12, mark.color, mark.opacity, 14), 0,
                              Qt::AlignCenter);
    else
        markLayout->addWidget(new ProgressSpinner(12), 0, Qt::AlignCenter);
    line->addWidget(markFrame, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    const QString title = ViewText::localized(QString::fromStdString(check.title));
    auto* titleLabel = new ThemedLabel(title, ViewFonts::system(11, QFont::Medium), titleColor(check.state));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    if (check.detail) {
        const QString detail = ViewText::localized(QString::fromStdString(*check.detail));
        auto* detailLabel = new ThemedLabel(detail, ViewFonts::system(10), detailColor(check.state));
        detailLabel->setWordWrap(true);
        detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        texts->addWidget(detailLabel);
    }
    line->addLayout(texts, 1);
    AccessibleName::set(row, accessibleName(check));
    return row;
}

} // namespace quillbrook
