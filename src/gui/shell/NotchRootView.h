#pragma once

#include "app/design/ColorPair.h"
#include "app/model/AppModel.h"

#include <QPainterPath>
#include <QWidget>

namespace quillbrook {

// The view that fills the panel's window: the black shape hanging from the top edge, the bar at
// its top and, while open, the page area below it. The shape's size, corner radius and shadow all
// follow one expansion progress (0 collapsed, 1 open) that the controller animates; the page
// content fades in with a second progress. Until the pages exist, the page area names the
// current tab.
class NotchRootView : public QWidget {
    Q_OBJECT

public:
    explicit NotchRootView(AppModel& model, QWidget* parent = nullptr);

    static constexpr double kCollapsedRadius = 12;
    static constexpr double kExpandedRadius = 20;
    static constexpr double kShadowOpacity = 0.38;
    static constexpr double kShadowRadius = 16;
    static constexpr double kShadowOffset = 8;
    static constexpr double kContentSlide = 6;

    double expansion() const { return m_expansion; }
    void setExpansion(double progress);
    double contentOpacity() const { return m_content; }
    void setContentOpacity(double opacity);
    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);
    // Whether transparent pixels reach the screen (a compositor runs): only then is the shadow drawn.
    void setShadowVisible(bool visible);

    // The visible shape at the current progress, in this view's coordinates.
    QRectF shapeRect() const;
    QPainterPath shapePath() const;
    // The bar across the top of the shape; a click on it opens or closes the panel.
    QRectF barRect() const;
    // What the page area shows until the pages exist.
    QString placeholderText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onPublished(AppModel::Field field);

    AppModel& m_model;
    double m_expansion = 0;
    double m_content = 0;
    Appearance m_appearance = Appearance::Light;
    bool m_shadow = true;
};

} // namespace quillbrook
