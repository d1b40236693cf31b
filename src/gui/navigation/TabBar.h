#pragma once

#include "app/model/AppModel.h"
#include "gui/navigation/TabPresenter.h"

#include <QWidget>

namespace quillbrook {

class ModelFacets;
class TabStrip;

// The horizontal tab bar at the bottom of the open panel: the entries on a rounded sidebar-coloured
// plate. With labels the plate spans the width and the entries share it; with icons only it is as
// wide as its entries and centred.
class TabBar : public QWidget {
    Q_OBJECT

public:
    explicit TabBar(AppModel& model, QWidget* parent = nullptr);

    static constexpr double kPadding = 4;
    static constexpr double kRadius = 12;

    TabStrip& strip() const { return *m_strip; }
    void setBadgeSource(TabPresenter::BadgeSource badges);
    // The plate behind the entries, in this widget's coordinates.
    QRectF plateRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();
    // Places the strip again after a change of what it holds or how wide it is; nothing while hidden.
    void relayout();

    AppModel& m_model;
    ModelFacets& m_facets;
    TabStrip* m_strip;
};

} // namespace quillbrook
