#include "gui/pages/integrations/CatalogView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/NavigationList.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/ReadingOrder.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillbrook {

CatalogRow::CatalogRow(const CatalogPresenter::Row& row, QWidget* parent)
    : QAbstractButton(parent), m_row(row), m_brand(new BrandIcon(row.brand, 20, false, this)),
      m_title(new ThemedLabel(QString::fromStdString(row.title), ViewFonts::system(12, QFont::Medium),
                              Palette::primary(), 1.0, this)) {
    auto* layout = new QHBoxLayout(this);
    const int side = static_cast<int>(Metrics::scaled(8));
    layout->setContentsMargins(side, 0, side + static_cast<int>(Metrics::scaled(11)), 0);
    layout->setSpacing(static_cast<int>(Metrics::scaled(9)));
    layout->addWidget(m_brand);
    layout->addWidget(m_title, 1);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(static_cast<int>(Metrics::scaled(27)));
    // As wide as the list, never wider (the services' names are short).
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    render(row);
}

void CatalogRow::render(const CatalogPresenter::Row& row) {
    m_row = row;
    m_title->setText(QString::fromStdString(row.title));
    m_title->setFont(ViewFonts::system(12, row.selected ? QFont::DemiBold : QFont::Medium));
    setToolTip(ViewText::plainToolTip(QString::fromStdString(row.title)));
    AccessibleName::set(this, QString::fromStdString(row.title));
    AccessibleName::setDescription(this, ViewText::of(row.dotLabel));
    update();
}

QColor CatalogRow::dotColor() const {
    switch (m_row.dot) {
    case CatalogPresenter::Dot::needsAttention:
        return ViewColors::resolve(this, Palette::warning());
    case CatalogPresenter::Dot::connected:
        return ViewColors::resolve(this, Palette::success());
    case CatalogPresenter::Dot::notConnected:
        return ViewColors::resolve(this, Palette::secondary(), 0.35);
    }
    return ViewColors::resolve(this, Palette::secondary(), 0.35);
}

QSize CatalogRow::sizeHint() const {
    return {CatalogView::listWidth(), static_cast<int>(Metrics::scaled(27))};
}

void CatalogRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_row.selected) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, ViewColors::resolve(this, Palette::accent(), 0.13));
    }
    const double dot = 7;
    const double x = width() - Metrics::scaled(8) - dot;
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor());
    painter.drawEllipse(QRectF(x, (height() - dot) / 2, dot, dot));
}

int CatalogView::listWidth() {
    return static_cast<int>(Metrics::scaled(kListWidth));
}

CatalogView::CatalogView(std::function<void(const SettingsConnection&)> pick, QWidget* parent)
    : QWidget(parent), m_pick(std::move(pick)), m_list(new QVBoxLayout), m_columns(new QHBoxLayout(this)) {
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(static_cast<int>(Metrics::scaled(12)));
    auto* listHost = new QWidget;
    listHost->setLayout(m_list);
    m_list->setContentsMargins(0, 0, 2, 0);
    m_list->setSpacing(2);
    m_navigation = new NavigationList(listHost, QStringLiteral("Integrations"));
    auto* scroll = new QScrollArea;
    // Tab goes to the list's entry; the area itself is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    FocusFollower::follow(scroll);
    scroll->setWidget(listHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(listWidth());
    scroll->viewport()->setAutoFillBackground(false);
    listHost->setAutoFillBackground(false);
    m_columns->addWidget(scroll);
    m_columns->addStretch(1);
}

void CatalogView::render(const CatalogPresenter::View& view) {
    std::size_t rowIndex = 0;
    std::size_t headerIndex = 0;
    const bool building = m_rows.empty() && m_headers.empty();
    const CatalogRow* chosen = nullptr;
    for (const CatalogPresenter::Entry& entry : view.entries) {
        if (const auto* header = std::get_if<CatalogPresenter::Header>(&entry)) {
            if (building) {
                // The category's symbol, then its title, both in the secondary colour.
                auto* line = new QWidget;
                auto* row = new QHBoxLayout(line);
                row->setContentsMargins(static_cast<int>(Metrics::scaled(8)), header->first ? 0 : 6, 0, 2);
                row->setSpacing(static_cast<int>(Metrics::scaled(5)));
                auto* symbol = new SymbolView(header->symbol, 10, Palette::secondary());
                auto* label =
                    new ThemedLabel(ViewText::of(header->title), ViewFonts::system(11, QFont::Medium),
                                    Palette::secondary(), 1.0);
                row->addWidget(symbol, 0, Qt::AlignVCenter);
                row->addWidget(label, 1, Qt::AlignVCenter);
                m_list->addWidget(line);
                m_headers.push_back(label);
                m_headerSymbols.push_back(symbol);
            }
            ++headerIndex;
            continue;
        }
        const auto& row = std::get<CatalogPresenter::Row>(entry);
        if (building) {
            auto* button = new CatalogRow(row);
            connect(button, &QAbstractButton::clicked, this, [this, button] {
                if (!button->row().selected && m_pick)
                    m_pick(button->row().source);
            });
            m_list->addWidget(button);
            m_rows.push_back(button);
        } else if (rowIndex < m_rows.size()) {
            m_rows[rowIndex]->render(row);
        }
        if (row.selected && rowIndex < m_rows.size())
            chosen = m_rows[rowIndex];
        ++rowIndex;
    }
    if (building) {
        m_list->addStretch(1);
        m_navigation->setEntries({m_rows.begin(), m_rows.end()});
    }
    m_navigation->setChosen(chosen);
    (void)headerIndex;
}

void CatalogView::setPane(QWidget* pane) {
    // The keyboard in the pane going (another entry clicked while it was in a card) goes to the
    // first control of the pane shown, never to nothing with the old pane's controls.
    const FocusMemory focus = FocusMemory::of(m_pane);
    if (m_pane) {
        if (focus.held())
            window()->focusWidget()->clearFocus();
        m_columns->removeWidget(m_pane);
        m_pane->hide();
        m_pane->deleteLater();
    } else {
        // The stretch that held the place.
        delete m_columns->takeAt(1);
    }
    m_pane = pane;
    if (pane) {
        m_columns->addWidget(pane, 1);
        if (focus.held()) {
            // Shown at once, not on the next pass of the event loop, so it can take the keyboard.
            pane->show();
            ReadingOrder::settle(pane);
            KeyboardHandOff::into(focus, pane);
        }
    } else {
        m_columns->addStretch(1);
    }
}

} // namespace quillbrook
