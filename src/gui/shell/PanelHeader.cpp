#include "gui/shell/PanelHeader.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/shell/AttentionButton.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/PanelHeaderPresenter.h"

#include <QHBoxLayout>

namespace quillbrook {

PanelHeader::PanelHeader(QWidget* parent)
    : QWidget(parent), m_switcher(new ProjectSwitcher(this)),
      m_verdictSymbol(new SymbolView("checkmark", kTitleFont, Palette::primary(), 1.0, 0, this)),
      m_title(
          new ThemedLabel({}, ViewFonts::system(kTitleFont, QFont::DemiBold), Palette::primary(), 1.0, this)),
      m_detail(new ElidedLabel({}, ViewFonts::system(kDetailFont), Palette::secondary(), 1.0, this)),
      m_hold(new ElidedLabel({}, ViewFonts::system(kDetailFont), Palette::warning(), 1.0, this)),
      m_attention(new AttentionButton(this)), m_pin(new IconButton(this)), m_collapse(new IconButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addWidget(m_switcher, 0, Qt::AlignVCenter);
    // The verdict's symbol sits right against its text.
    auto* title = new QHBoxLayout;
    title->setSpacing(4);
    title->addWidget(m_verdictSymbol, 0, Qt::AlignVCenter);
    title->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addLayout(title);
    row->addWidget(m_detail, 0, Qt::AlignVCenter);
    row->addWidget(m_hold, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_attention, 0, Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_pin);
    buttons->addWidget(m_collapse);
    row->addLayout(buttons);

    // The title never wraps; the detail gives way first.
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_switcher->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    connect(m_pin, &QAbstractButton::clicked, this, [this] {
        if (onTogglePin)
            onTogglePin();
    });
    connect(m_collapse, &QAbstractButton::clicked, this, [this] {
        if (onCollapse)
            onCollapse();
    });
    connect(m_attention, &QAbstractButton::clicked, this, [this] {
        if (onAttention)
            onAttention();
    });
}

void PanelHeader::render(const View& view) {
    // Fonts follow the panel size, which can change between two renders.
    m_title->setFont(ViewFonts::system(kTitleFont, QFont::DemiBold));
    m_detail->setFont(ViewFonts::system(kDetailFont));
    m_hold->setFont(ViewFonts::system(kDetailFont));
    setFixedHeight(static_cast<int>(view.sidebar ? PanelHeaderPresenter::kSidebarHeight
                                                 : PanelHeaderPresenter::kTabsHeight));
    m_switcher->setVisible(!view.sidebar);
    m_pin->setVisible(!view.sidebar);
    m_collapse->setVisible(!view.sidebar);
    if (!view.sidebar) {
        m_switcher->setFace(view.projectName, false, false);
        m_switcher->setEntries(view.projects);
    }

    if (view.verdict) {
        m_verdictSymbol->setName(view.verdict->symbol);
        m_verdictSymbol->setColor(PanelHeaderPresenter::verdictSymbolColor(view.verdict->tone));
        m_verdictSymbol->show();
        m_title->setText(view.verdict->text);
        m_title->setColor(PanelHeaderPresenter::verdictTextColor(view.verdict->tone));
        AccessibleName::set(m_title, view.verdict->text);
    } else {
        m_verdictSymbol->hide();
        m_title->setText(view.title);
        m_title->setColor(Palette::primary());
        AccessibleName::set(m_title, view.title);
    }
    m_detail->setText(view.detail);
    m_hold->setText(view.hold);
    m_hold->setVisible(!view.hold.isEmpty());

    m_attention->setVisible(view.attention.has_value());
    if (view.attention)
        m_attention->set(view.attentionText, *view.attention);
    m_switcher->updateGeometry();

    m_pin->set(view.pinned ? "pin.fill" : "pin",
               view.pinned ? QStringLiteral("Unpin panel") : QStringLiteral("Keep panel open"), view.pinned);
    m_collapse->set("chevron.up", QStringLiteral("Collapse panel · Esc"), false);
}

} // namespace quillbrook
