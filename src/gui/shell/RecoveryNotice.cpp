/*
 * Shows a storage error above a restore button and a caption. The button and caption are built
 * once, while the error box is created by the first render and replaced only when its text
 * changes. A click looks up onRestore at that moment, so the callback may be set after
 * construction.
 */
#include "gui/shell/RecoveryNotice.h"

#include "app/design/Palette.h"
#include "gui/design/Notice.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewText.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillbrook {

RecoveryNotice::RecoveryNotice(QWidget* parent)
    : QWidget(parent),
      m_restore(new QPushButton(ViewText::localized(QStringLiteral("Restore local backup")))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);
    column->addWidget(m_restore, 0, Qt::AlignLeft);
    // The caption keeps the desktop's own small font: it is not scaled with the panel.
    QFont caption = QApplication::font();
    // A 10 point application font gives an 8.5 point caption.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    auto* note = new ThemedLabel(
        ViewText::localized(QStringLiteral("Recovery keeps the original file on this computer.")), caption,
        Palette::secondary());
    note->setWordWrap(true);
    column->addWidget(note);
    column->addStretch(1);
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (onRestore)
            onRestore();
    });
}

void RecoveryNotice::render(const QString& message, bool canRestore) {
    // The null test matters for a first message that is empty: it equals the initial m_message,
    // yet still needs its notice.
    if (m_notice == nullptr || message != m_message) {
        // The message is shown as given: an error text, never markup.
        delete m_notice;
        m_notice = new Notice(message, Tone::warning);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_notice);
        m_message = message;
    }
    // Outside the branch, because the backup's availability can change while the message stays the
    // same.
    m_restore->setEnabled(canRestore);
}

} // namespace quillbrook
