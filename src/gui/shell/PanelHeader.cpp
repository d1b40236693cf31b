#include "gui/shell/PanelHeader.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WidthShare.h"
#include "gui/shell/AttentionButton.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/PanelHeaderPresenter.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace quillbrook {
namespace panel_header_detail {

// The header's line: a box layout in which the title (with the verdict's symbol) and the detail
// beside it share what the other parts leave. The title is what a user must read: it shows whole
// wherever it fits alone. The note of a held panel comes next: it says why the panel does not close,
// so it shows whole beside the title before the detail does, and where even that leaves no room,
// the attention capsule gives up its text (its hover and accessible name keep it) to make room. A
// detail that does not fit whole is left out of the line; the title's hover and accessible
// description carry it instead.
class HeaderLayout : public QHBoxLayout {
public:
    HeaderLayout(QWidget* header, QLayout* title, QWidget* symbol, QWidget* titleLabel, ElidedLabel* detail,
                 ElidedLabel* note, AttentionButton* attention)
        : QHBoxLayout(header), m_title(title), m_symbol(symbol), m_titleLabel(titleLabel), m_detail(detail),
          m_note(note), m_attention(attention) {}

    void setGeometry(const QRect& rect) override {
        hold(rect.width());
        QHBoxLayout::setGeometry(rect);
    }

    // Whether the detail was left out of the line for want of room.
    bool detailLeftOut() const { return m_detailLeftOut; }

private:
    void hold(int width) {
        // The symbol keeps its size; the title's text is what gives way where it cannot fit.
        const int symbol =
            m_symbol->isHidden() ? 0 : WidthShare::claimOf(*m_symbol).need + m_title->spacing();
        WidthShare::Claim title = WidthShare::claimOf(*m_titleLabel);
        title.need += symbol;
        const bool detailed = !m_detail->text().isEmpty();
        const int detail = detailed ? WidthShare::claimOf(*m_detail).need : 0;
        // What the line counts for the note is room the title and the detail may take; its
        // spacing stays counted. The room is counted with the capsule's text shown.
        const bool noted = !m_note->isHidden();
        const WidthShare::Claim note = noted ? WidthShare::claimOf(*m_note) : WidthShare::Claim{};
        const bool capsule = !m_attention->isHidden();
        const int capsuleText = capsule ? m_attention->widthWithText() - m_attention->widthWithoutText() : 0;
        const int room = WidthShare::roomBeside(*this, width, m_title, m_detail) +
                         (noted ? itemAt(indexOf(m_note))->sizeHint().width() : 0) +
                         (capsule ? m_attention->sizeHint().width() - m_attention->widthWithText() : 0);
        // The note shows whole beside the whole title, the capsule's text given up if it must.
        const bool noteShown = noted && title.need + note.need <= room + capsuleText;
        const bool textGivenUp = noteShown && title.need + note.need > room;
        const int lineRoom = room + (textGivenUp ? capsuleText : 0) - (noteShown ? note.need : 0);
        m_detailLeftOut = detailed && title.need + detail > lineRoom;
        const int titleGets = std::min(title.need, lineRoom);
        m_titleLabel->setMaximumWidth(titleGets < title.need ? std::max(titleGets - symbol, 0)
                                                             : QWIDGETSIZE_MAX);
        m_detail->setMaximumWidth(m_detailLeftOut ? 0 : QWIDGETSIZE_MAX);
        AccessibleName::setDescription(m_titleLabel, m_detailLeftOut ? m_detail->text() : QString());
        // Whole or not at all ("Kept o…" tells nothing).
        if (noted)
            m_note->setMaximumWidth(noteShown ? note.need : 0);
        // A changed capsule asks the line to be laid out again, which then finds it as it is.
        m_attention->setTextShown(!textGivenUp);
    }

    QLayout* m_title;
    QWidget* m_symbol;
    QWidget* m_titleLabel;
    ElidedLabel* m_detail;
    ElidedLabel* m_note;
    AttentionButton* m_attention;
    bool m_detailLeftOut = false;
};

} // namespace panel_header_detail

PanelHeader::PanelHeader(QWidget* parent)
    : QWidget(parent), m_switcher(new ProjectSwitcher(this)),
      m_verdictSymbol(new SymbolView("checkmark", kTitleFont, Palette::primary(), 1.0, 0, this)),
      m_title(
          new ElidedLabel({}, ViewFonts::system(kTitleFont, QFont::DemiBold), Palette::primary(), 1.0, this)),
      m_detail(new ElidedLabel({}, ViewFonts::system(kDetailFont), Palette::secondary(), 1.0, this)),
      m_hold(new ElidedLabel({}, ViewFonts::system(kDetailFont), Palette::warning(), 1.0, this)),
      m_attention(new AttentionButton(this)), m_pin(new IconButton(this)), m_collapse(new IconButton(this)) {
    // The verdict's symbol sits right against its text.
    auto* title = new QHBoxLayout;
    auto* row = m_line = new panel_header_detail::HeaderLayout(this, title, m_verdictSymbol, m_title,
                                                               m_detail, m_hold, m_attention);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addWidget(m_switcher, 0, Qt::AlignVCenter);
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

    // The title never wraps: it shares its line with the detail, the longer giving way first.
    m_switcher->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_title->installEventFilter(this);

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

bool PanelHeader::detailLeftOut() const {
    return m_line->detailLeftOut();
}

bool PanelHeader::eventFilter(QObject* watched, QEvent* event) {
    // A detail left out of the line shows on the title's hover, after the title where that is cut.
    if (watched != m_title || event->type() != QEvent::ToolTip || !detailLeftOut())
        return QWidget::eventFilter(watched, event);
    QString text = m_title->hoverText();
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += ViewText::plainToolTip(m_detail->text());
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, m_title);
    return true;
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
