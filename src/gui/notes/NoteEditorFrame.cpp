#include "gui/notes/NoteEditorFrame.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleStandIn.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/notes/FormattingBar.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/shell/IconButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quillbrook {

NoteEditorFrame::NoteEditorFrame(RichTextHost& host, const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label), m_host(host) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_bar = new FormattingBar(host, this);
    m_bar->setContentsMargins(6, 3, 6, 3);
    column->addWidget(m_bar);

    m_findRow = new QWidget(this);
    auto* findLayout = new QHBoxLayout(m_findRow);
    findLayout->setContentsMargins(8, 2, 6, 2);
    findLayout->setSpacing(2);
    m_findField = new QLineEdit(m_findRow);
    m_findField->setFrame(false);
    m_findField->installEventFilter(this);
    m_findRow->installEventFilter(this);
    findLayout->addWidget(m_findField, 1);
    m_findOutcome = new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary(), 1.0, m_findRow);
    m_findOutcome->hide();
    findLayout->addWidget(m_findOutcome);
    m_previous = new IconButton(m_findRow);
    m_next = new IconButton(m_findRow);
    m_close = new IconButton(m_findRow);
    findLayout->addWidget(m_previous);
    findLayout->addWidget(m_next);
    findLayout->addWidget(m_close);
    m_findRow->hide();
    column->addWidget(m_findRow);

    m_editor = new RichTextEditor(this);
    m_editor->setContentsMargins(5, 5, 5, 5);
    // The frame draws the keyboard's ring while the editor holds it.
    m_editor->installEventFilter(this);
    column->addWidget(m_editor, 1);
    host.textView = m_editor;
    m_editor->onFind = [this] { openFind(); };
    m_editor->onFormattingBar = [this] { m_bar->enter(); };
    // A click on the bar's buttons goes, like every click on a button that takes no focus, to
    // the nearest widget above it that takes focus on a click: here that is the bar itself,
    // standing for the editor, and never the page's scrolling frame further up, which would
    // leave the typing going nowhere.
    m_bar->setFocusPolicy(Qt::ClickFocus);
    AccessibleStandIn::setFocusProxy(m_bar, m_editor);

    connect(m_findField, &QLineEdit::returnPressed, this, [this] { findNext(false, true); });
    connect(m_findField, &QLineEdit::textEdited, this, [this] {
        // Searching as typed starts from the start of the current selection.
        QTextCursor cursor = m_editor->textCursor();
        cursor.setPosition(cursor.selectionStart());
        m_editor->setTextCursor(cursor);
        findNext();
    });
    connect(m_next, &IconButton::clicked, this, [this] { findNext(false, true); });
    connect(m_previous, &IconButton::clicked, this, [this] { findNext(true, true); });
    connect(m_close, &IconButton::clicked, this, [this] { closeFind(); });
    retranslate();
}

void NoteEditorFrame::retranslate() {
    setAccessibleName(ViewText::localized(m_label));
    m_editor->setAccessibleName(ViewText::localized(m_label));
    m_editor->setAccessibleDescription(
        ViewText::localized(QStringLiteral("Alt+F10 moves to the formatting bar")));
    m_findField->setPlaceholderText(ViewText::localized(QStringLiteral("Find in note")));
    m_findField->setAccessibleName(ViewText::localized(QStringLiteral("Find in note")));
    m_findOutcome->setText(ViewText::localized(QStringLiteral("No matches")));
    m_previous->set("chevron.up", QStringLiteral("Previous match"), false);
    m_next->set("chevron.down", QStringLiteral("Next match"), false);
    m_close->set("xmark", QStringLiteral("Close find"), false);
    m_bar->retranslate();
}

bool NoteEditorFrame::isFindOpen() const {
    return !m_findRow->isHidden();
}

void NoteEditorFrame::openFind() {
    m_findRow->show();
    const QString selected = m_editor->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findField->setText(selected);
    m_findField->setFocus(Qt::ShortcutFocusReason);
    m_findField->selectAll();
}

void NoteEditorFrame::closeFind() {
    m_findRow->hide();
    m_editor->setFocus(Qt::OtherFocusReason);
}

QWidget& NoteEditorFrame::findOutcome() const {
    return *m_findOutcome;
}

bool NoteEditorFrame::findNext(bool backward, bool told) {
    const QString text = m_findField->text();
    m_findOutcome->setVisible(false);
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextDocument& document = *m_editor->document();
    QTextCursor found = document.find(text, m_editor->textCursor(), flags);
    if (found.isNull()) {
        QTextCursor wrap(&document);
        if (backward)
            wrap.movePosition(QTextCursor::End);
        found = document.find(text, wrap, flags);
    }
    if (found.isNull()) {
        m_findOutcome->setVisible(true);
        if (told)
            ActionOutcome::tell(m_findField, m_findOutcome->text());
        return false;
    }
    m_editor->setTextCursor(found);
    // The keyboard stays in the find field: the match shows with the row, in the editor and on
    // the page around it.
    FocusFollower::showSelection(m_editor, m_findRow);
    return true;
}

bool NoteEditorFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    if ((watched == m_findField || watched == m_findRow || watched == m_editor) && isFindOpen()) {
        // Escape belongs to the find row while it is open, from its field, its buttons (the key
        // comes up from them) and the editor: taking the override keeps the panel's own Escape
        // shortcut from closing the panel first.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            closeFind();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NoteEditorFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, 9, 9);
    painter.fillPath(shape, ViewColors::resolve(this, Palette::field(), 0.6));
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.drawPath(shape);
    // The divider under the bar.
    const int y = m_bar->geometry().bottom() + 1;
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke(), 0.5), 1));
    painter.drawLine(QPointF(1, y + 0.5), QPointF(width() - 1, y + 0.5));
    // As a field's well does, so the editor with the keyboard shows more than its caret.
    KeyboardFocus::paintAroundEditor(painter, this, m_editor, 9);
}

} // namespace quillbrook
