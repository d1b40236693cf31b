#include "gui/design/SettingsRow.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/MarkTile.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>

namespace quillbrook {
namespace settings_row_detail {

// A row's line: the label and its control side by side, or, where the control would leave the
// title more than two lines beside it, the control under the label, leading, as in a stacked row.
class RowLayout : public QBoxLayout {
public:
    RowLayout(QWidget* row, QWidget* title, QWidget* control, int leading, int beside, int under)
        : QBoxLayout(LeftToRight, row), m_title(title), m_control(control), m_leading(leading),
          m_beside(beside), m_under(under) {
        setSpacing(beside);
    }

    int heightForWidth(int width) const override {
        follow(width);
        return QBoxLayout::heightForWidth(width);
    }
    void setGeometry(const QRect& rect) override {
        follow(rect.width());
        QBoxLayout::setGeometry(rect);
    }

private:
    bool underAt(int width) const {
        const QMargins margins = contentsMargins();
        const int room =
            width - margins.left() - margins.right() - m_control->sizeHint().width() - m_beside - m_leading;
        const int twoLines = 2 * QFontMetrics(m_title->font()).lineSpacing() + 2;
        return room <= 0 || m_title->heightForWidth(room) > twoLines;
    }
    void follow(int width) const {
        const bool under = m_control->isVisibleTo(parentWidget()) && underAt(width);
        if ((direction() == TopToBottom) == under)
            return;
        // Laid out again as the other direction: a change of the layout's own settings, not of
        // what the row shows.
        auto* self = const_cast<RowLayout*>(this);
        self->setDirection(under ? TopToBottom : LeftToRight);
        self->setSpacing(under ? m_under : m_beside);
        self->setAlignment(m_control, under ? Qt::AlignLeft : Qt::AlignVCenter);
    }

    QWidget* m_title;
    QWidget* m_control;
    int m_leading;
    int m_beside;
    int m_under;
};

} // namespace settings_row_detail

namespace settings_row_detail {

// A value that shortens itself stays beside the title while both fit on one line, and goes under
// the title, at the row's width, where the row is narrower.
class ValuePlacement : public QObject {
public:
    ValuePlacement(QWidget* row, QBoxLayout* layout, QWidget* leading, ThemedLabel* title, QWidget* value)
        : QObject(row), m_row(row), m_layout(layout), m_leading(leading), m_title(title), m_value(value) {
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_row && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place() {
        const int leading = m_leading != nullptr ? m_leading->sizeHint().width() + 10 : 0;
        const int beside = static_cast<int>(Metrics::scaled(14));
        const int needed = leading + m_title->fontMetrics().horizontalAdvance(m_title->text()) + beside +
                           m_value->sizeHint().width();
        const bool below = m_row->width() < needed;
        const QBoxLayout::Direction direction = below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        if (m_layout->direction() == direction)
            return;
        m_layout->setDirection(direction);
        m_layout->setSpacing(below ? static_cast<int>(Metrics::scaled(8)) : beside);
        m_layout->setAlignment(m_value, below ? Qt::AlignLeft : Qt::AlignVCenter);
    }

    QWidget* m_row;
    QBoxLayout* m_layout;
    QWidget* m_leading;
    ThemedLabel* m_title;
    QWidget* m_value;
};

} // namespace settings_row_detail

SettingsRow::Tile SettingsRow::statusTile(Tone tone) {
    if (tone == Tone::success)
        return Tile{"checkmark.seal.fill", Palette::success()};
    return Tile{"exclamationmark.triangle.fill", toneColor(tone)};
}

SettingsRow::SettingsRow(const QString& title, const Options& options, QWidget* control, QWidget* parent)
    : QWidget(parent), m_control(control),
      m_title(new ThemedLabel(ViewText::localized(title), ViewFonts::system(12, QFont::Medium),
                              Palette::primary())),
      m_stacked(options.stacked) {
    auto* label = new QHBoxLayout;
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(10);
    // The width of the mark before the texts, with its spacing.
    int leading = 0;
    if (options.tile) {
        m_leading = Leading::tile;
        m_tile = new MarkTile(24, 6);
        m_tile->setFill(options.tile->tint);
        m_tile->setMarkColor(ColorPair::fixed(Qt::white));
        if (options.brand)
            m_tile->setBrand(*options.brand, 13);
        else
            m_tile->setSymbol(options.tile->icon, 11, true);
        label->addWidget(m_tile, 0, Qt::AlignVCenter);
        leading = 24 + label->spacing();
    } else if (options.brand) {
        m_leading = Leading::brand;
        auto* frame = new QWidget;
        frame->setFixedWidth(16);
        auto* frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(new BrandIcon(*options.brand, 13, true), 0, Qt::AlignCenter);
        label->addWidget(frame, 0, Qt::AlignVCenter);
        leading = 16 + label->spacing();
    } else if (options.icon) {
        m_leading = Leading::icon;
        label->addWidget(new SymbolView(*options.icon, 11, Palette::secondary(), 1.0, 16), 0,
                         Qt::AlignVCenter);
        leading = 16 + label->spacing();
    }

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    m_title->setWordWrap(true);
    texts->addWidget(m_title);
    if (options.detail) {
        m_detail = new ThemedLabel(ViewText::localized(*options.detail), ViewFonts::system(10),
                                   Palette::secondary());
        m_detail->setWordWrap(true);
        texts->addWidget(m_detail);
    }
    label->addLayout(texts, 1);

    const int beside = static_cast<int>(Metrics::scaled(14));
    const int under = static_cast<int>(Metrics::scaled(8));
    // A control that shortens its value gives way itself; any other may go under a long title.
    const bool givesWay = m_control == nullptr || qobject_cast<ElidedLabel*>(m_control) != nullptr;
    QBoxLayout* row =
        options.stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
        : givesWay      ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                   : new settings_row_detail::RowLayout(this, m_title, m_control, leading, beside, under);
    const int vertical = static_cast<int>(Metrics::scaled(9));
    row->setContentsMargins(0, vertical, 0, vertical);
    row->setSpacing(options.stacked ? under : beside);
    row->addLayout(label, 1);
    if (m_control != nullptr) {
        if (options.stacked) {
            // Below the label, a control that grows (a field, a slider) takes the row's width;
            // any other keeps its own and leads.
            const bool grows = m_control->sizePolicy().expandingDirections() & Qt::Horizontal;
            row->addWidget(m_control, 0, grows ? Qt::Alignment() : Qt::AlignLeft);
        } else {
            // The control keeps its ideal width; a long detail wraps instead. A value that
            // shortens itself with an ellipsis gives way rather than push the row wider.
            QSizePolicy policy = m_control->sizePolicy();
            policy.setHorizontalPolicy(qobject_cast<ElidedLabel*>(m_control) != nullptr ? QSizePolicy::Maximum
                                                                                        : QSizePolicy::Fixed);
            m_control->setSizePolicy(policy);
            row->addWidget(m_control, 0, Qt::AlignVCenter);
            if (auto* value = qobject_cast<ElidedLabel*>(m_control)) {
                QWidget* mark = label->count() > 1 ? label->itemAt(0)->widget() : nullptr;
                new settings_row_detail::ValuePlacement(this, row, mark, m_title, value);
            }
        }
    }
    AccessibleName::set(this, m_title->text());
}

} // namespace quillbrook
