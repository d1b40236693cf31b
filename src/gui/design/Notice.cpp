/*
 * Sets a symbol and a wrapping label side by side, both coloured by a tone that is read only in
 * the constructor.
 */
#include "gui/design/Notice.h"

#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QHBoxLayout>

namespace quillbrook {

const char* Notice::symbolFor(Tone tone) {
    return tone == Tone::warning || tone == Tone::failure ? "exclamationmark.triangle" : "info.circle";
}

Notice::Notice(const QString& text, Tone tone, QWidget* parent)
    : QWidget(parent), m_symbol(new SymbolView(symbolFor(tone), 11, toneColor(tone))),
      m_label(new ThemedLabel(ViewText::localized(text), ViewFonts::system(11), toneColor(tone))) {
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The layout already belongs to this widget, so adding the symbol and the label makes the
    // notice their parent, and they are deleted with it.
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    // The only stretch in the row: spare width goes to the text.
    row->addWidget(m_label, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

} // namespace quillbrook
