/*
 * Stacks a symbol and two wrapped labels in a column that stays centred in whatever space the
 * parent gives it. Both texts are looked up from their keys here, in the constructor.
 */
#include "gui/design/EmptyState.h"

#include "app/design/Palette.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QVBoxLayout>

namespace quillbrook {

// The labels start without a parent; adding them to the column hands them to this widget, which
// then deletes them.
EmptyState::EmptyState(std::string icon, const QString& title, const QString& detail, QWidget* parent)
    : QWidget(parent), m_title(new ThemedLabel(ViewText::localized(title),
                                               ViewFonts::system(12, QFont::Medium), Palette::primary())),
      m_detail(new ThemedLabel(ViewText::localized(detail), ViewFonts::system(11), Palette::secondary())) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 14, 0, 14);
    column->setSpacing(6);
    // Given more height than it needs (a frame that holds a web view), it keeps its lines together
    // in the middle.
    column->addStretch(1);
    column->addWidget(new SymbolView(std::move(icon), 20, Palette::secondary()), 0, Qt::AlignHCenter);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_detail->setAlignment(Qt::AlignHCenter);
    m_detail->setWordWrap(true);
    column->addWidget(m_detail);
    // Balances the stretch above: with 40 pixels to spare, 20 go over the lines and 20 under them.
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace quillbrook
