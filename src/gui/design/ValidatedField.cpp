#include "gui/design/ValidatedField.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/FieldWell.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace quillbrook {

namespace validated_field_detail {

// The field's label: on one line where the row holds it, wrapped where it is narrower, so a long
// label never holds the field (and its row) wide.
class FieldLabel : public ThemedLabel {
public:
    using ThemedLabel::ThemedLabel;

    QSize sizeHint() const override {
        const QMargins margins = contentsMargins();
        const int width = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 1;
        return {width, heightForWidth(width)};
    }
};

} // namespace validated_field_detail

ValidatedField::ValidatedField(const QString& label, const QString& prompt, bool secure, QWidget* parent)
    : QWidget(parent), m_secure(secure),
      m_label(new validated_field_detail::FieldLabel(
          ViewText::localized(label), ViewFonts::system(10, QFont::Medium), Palette::secondary())),
      m_mark(new SymbolView("checkmark.circle.fill", 9, Palette::success())), m_editor(new QLineEdit),
      m_well(new FieldWell(m_editor)),
      m_promptNote(new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary())),
      m_problemLabel(new ThemedLabel(QString(), ViewFonts::system(10), Palette::warning())) {
    m_label->setWordWrap(true);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(4);
    header->addWidget(m_label, 0, Qt::AlignVCenter);
    header->addWidget(m_mark, 0, Qt::AlignVCenter);
    header->addStretch(1);

    m_editor->setFrame(false);
    m_editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_editor->setFont(secure ? ViewFonts::system(12) : ViewFonts::monospaced(12));
    m_prompt = ViewText::localized(prompt);
    m_editor->setPlaceholderText(m_prompt);
    m_promptNote->setText(m_prompt);
    m_promptNote->setWordWrap(true);
    m_promptNote->hide();
    AccessibleName::set(m_editor, m_label->text());
    if (secure) {
        // Password echo also keeps the text from being copied or dragged out.
        m_editor->setEchoMode(QLineEdit::Password);
        m_editor->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                      Qt::ImhNoAutoUppercase);
    } else {
        m_editor->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }
    m_editor->setAutoFillBackground(false);
    applyEditorColors();

    m_problemLabel->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(header);
    column->addWidget(m_well);
    column->addWidget(m_promptNote);
    column->addWidget(m_problemLabel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) {
        refresh();
        Q_EMIT textChanged(text);
    });
    connect(m_editor, &QLineEdit::textEdited, this, [this] { touch(); });
    m_editor->installEventFilter(this);
    refresh();
}

void ValidatedField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyEditorColors();
}

bool ValidatedField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::FocusOut) {
        touch();
        // Left for another control, a long value shows its start again rather than the slice the
        // caret last scrolled to. A menu over the field or another window taken for a moment (to
        // copy the next value) leaves the caret where the user will go on typing.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_editor->setCursorPosition(0);
    }
    if (watched == m_editor && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        placePrompt();
    return QWidget::eventFilter(watched, event);
}

void ValidatedField::touch() {
    if (m_touched)
        return;
    m_touched = true;
    refresh();
}

void ValidatedField::applyEditorColors() {
    ViewColors::applyFieldColors(m_editor);
}

QString ValidatedField::text() const {
    return m_editor->text();
}

void ValidatedField::setText(const QString& text) {
    if (text != m_editor->text())
        m_editor->setText(text);
}

void ValidatedField::setProblem(std::optional<QString> problem) {
    m_problem = std::move(problem);
    refresh();
}

void ValidatedField::setProblemWhileEmpty(bool shown) {
    m_problemWhileEmpty = shown;
    QSizePolicy policy = m_problemLabel->sizePolicy();
    policy.setRetainSizeWhenHidden(shown);
    m_problemLabel->setSizePolicy(policy);
    refresh();
}

void ValidatedField::placePrompt() {
    // The line Qt draws the text in: the style's contents rectangle, the text margins and 2 px on
    // either side.
    QStyleOptionFrame option;
    option.initFrom(m_editor);
    option.lineWidth = m_editor->hasFrame()
                           ? m_editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_editor)
                           : 0;
    const QMargins margins = m_editor->textMargins();
    const int room =
        m_editor->style()->subElementRect(QStyle::SE_LineEditContents, &option, m_editor).width() -
        margins.left() - margins.right() - 4;
    const bool below =
        !m_prompt.isEmpty() && QFontMetrics(m_editor->font()).horizontalAdvance(m_prompt) > room;
    if (below == m_promptBelow)
        return;
    m_promptBelow = below;
    m_editor->setPlaceholderText(below ? QString() : m_prompt);
    refresh();
}

bool ValidatedField::promptBelow() const {
    return m_promptBelow;
}

bool ValidatedField::markShown() const {
    return !m_mark->isHidden();
}
bool ValidatedField::markIsWarning() const {
    return m_mark->name() == "exclamationmark.circle.fill";
}
bool ValidatedField::tellRefusal(std::initializer_list<ValidatedField*> fields) {
    // What was submitted counts as left: a field that shows its problem while empty once touched
    // (a required one) shows it now, and it is told.
    for (ValidatedField* field : fields)
        if (field != nullptr)
            field->touch();
    // The field with the keyboard first: Return was pressed there.
    for (const bool focused : {true, false})
        for (ValidatedField* field : fields)
            if (field != nullptr && field->m_problem && field->problemShown() &&
                (!focused || field->m_editor->hasFocus())) {
                ActionOutcome::tell(field, *field->m_problem);
                return true;
            }
    return false;
}

bool ValidatedField::problemShown() const {
    return !m_problemLabel->isHidden();
}
QColor ValidatedField::borderColor() const {
    return m_well->borderColor();
}

void ValidatedField::refresh() {
    const bool typed = !m_editor->text().isEmpty();
    const bool warn = (typed || (m_problemWhileEmpty && m_touched)) && m_problem.has_value();
    m_mark->setVisible(typed || warn);
    m_mark->setName(m_problem ? "exclamationmark.circle.fill" : "checkmark.circle.fill");
    m_mark->setColor(m_problem ? Palette::warning() : Palette::success());
    if (warn)
        m_well->setBorder(Palette::warning(), 0.6);
    else
        m_well->setBorder(Palette::stroke(), 1.0);
    // The problem is the form rule's sentence, shown as plain text. A field that keeps the
    // problem's room holds its latest sentence while hidden, so the room fits it.
    if (m_problem && (warn || m_problemWhileEmpty))
        m_problemLabel->setText(ViewText::localized(*m_problem));
    else if (!m_problemWhileEmpty)
        m_problemLabel->setText(QString());
    m_problemLabel->setVisible(warn);
    m_promptNote->setVisible(m_promptBelow && !typed);
}

} // namespace quillbrook
