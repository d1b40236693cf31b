#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/blocks/TileContent.h"
#endif
#include "gui/pages/integrations/blocks/TileSurface.h"

namespace quillbrook {

class ElidedLabel;
class ThemedLabel;

// A figure of an integration section: the title (a key, 11 medium, secondary, one line), the
// value as given in a fixed-size font (22 and the accent colour when emphasised, else 17 and the
// primary colour; it shrinks to 70 % before it is cut short) and an optional note under it
// (10, secondary, wrapping to two lines). Updated in place by render().
class MetricTile : public TileSurface {
    Q_OBJECT

public:
    static constexpr double kEmphasizedValueSize = 22;
    static constexpr double kValueSize = 17;
    static constexpr double kSmallestValueScale = 0.7;

    explicit MetricTile(QWidget* parent = nullptr);

    void render(const MetricTileContent& content);
    const MetricTileContent& content() const { return m_content; }

    ElidedLabel* titleLabel() const { return m_title; }
    ThemedLabel* valueLabel() const { return m_value; }
    ThemedLabel* detailLabel() const { return m_detail; }
    // The value's pixel size as fitted to the current width.
    double valuePixelSize() const { return m_valuePixels; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitValue();

    MetricTileContent m_content;
    ElidedLabel* m_title;
    ThemedLabel* m_value;
    ThemedLabel* m_detail;
    double m_valuePixels = kValueSize;
};

} // namespace quillbrook
