/*
 * Hosts a horizontal tab strip and paints the rounded plate behind it. Changes to the model, the
 * settings or the strip's icon-only state lead to one relayout, which places the strip, tells the
 * parent layout that the size hint may differ and repaints the plate. The strip's position is
 * derived from the plate, so the two stay aligned.
 */
#include "gui/navigation/TabBar.h"

#include "app/design/Palette.h"
#include "app/model/ModelFacets.h"
#include "core/base/OneOf.h"
#include "gui/design/ViewColors.h"
#include "gui/navigation/TabStrip.h"

#include <QPainter>
#include <QPainterPath>

namespace quillbrook {

TabBar::TabBar(AppModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_facets(model.facets()),
      m_strip(new TabStrip(model, TabStrip::Style::bar, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&m_model, &AppModel::published, this, [this](AppModel::Field field) {
        if (isOneOf(field, {AppModel::Field::panelWidth, AppModel::Field::workspace}))
            relayout();
    });
    connect(&m_facets.settings, &SettingsFacet::settingChanged, this, [this](SettingField field) {
        if (isOneOf(field, {SettingField::showTabLabels, SettingField::panelSize,
                            SettingField::hiddenSections, SettingField::toolTabs}))
            relayout();
    });
    connect(m_strip, &TabStrip::iconOnlyChanged, this, &TabBar::relayout);
}

void TabBar::relayout() {
    // Skipping this while hidden loses nothing, since showEvent places the strip again.
    if (isVisible()) {
        place();
        updateGeometry();
        update();
    }
}

void TabBar::setBadgeSource(TabPresenter::BadgeSource badges) {
    m_strip->setBadgeSource(std::move(badges));
}

QRectF TabBar::plateRect() const {
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp and
    // inside the widget.
    if (!m_strip->iconOnly())
        return QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // With a bar 800 wide and a strip hint of 392, the plate takes 400 and its outline starts at x
    // 200.5 with a width of 399.
    const double width = m_strip->sizeHint().width() + 2 * kPadding;
    return {(this->width() - width) / 2 + 0.5, 0.5, width - 1, height() - 1.0};
}

void TabBar::place() {
    // The strip judges whether its titles fit in the plate the labelled bar would give it.
    m_strip->setRowWidth(width() - 2 * kPadding);
    const QRectF plate =
        plateRect().adjusted(kPadding - 0.5, kPadding - 0.5, -kPadding + 0.5, -kPadding + 0.5);
    // The half pixels cancel out: the 399 wide outline at 200.5 gives a strip at x 204, exactly
    // 392 wide.
    m_strip->setGeometry(plate.toRect());
}

QSize TabBar::sizeHint() const {
    const QSize strip = m_strip->sizeHint();
    return {strip.width() + 2 * static_cast<int>(kPadding), strip.height() + 2 * static_cast<int>(kPadding)};
}

QSize TabBar::minimumSizeHint() const {
    // A layout can't squeeze the bar below what the strip asks for plus its padding.
    return sizeHint();
}

void TabBar::resizeEvent(QResizeEvent* event) {
    place();
    QWidget::resizeEvent(event);
}

void TabBar::showEvent(QShowEvent* event) {
    // Changes while hidden are picked up here.
    place();
    updateGeometry();
    QWidget::showEvent(event);
}

void TabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(plateRect(), kRadius, kRadius);
    painter.fillPath(plate, ViewColors::resolve(this, Palette::sidebar()));
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.drawPath(plate);
}

} // namespace quillbrook
