#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/blocks/TileContent.h"
#endif
#include "gui/pages/integrations/blocks/TileSurface.h"

namespace quillbrook {

class ElidedLabel;
class ThemedLabel;

// The tile in place of a figure the key may not read: the title, a dash and the reason (all
// keys), fainter than a metric tile; hovering shows the reason as its help text.
class UnavailableTile : public TileSurface {
    Q_OBJECT

public:
    explicit UnavailableTile(QWidget* parent = nullptr);

    void render(const UnavailableTileContent& content);
    const UnavailableTileContent& content() const { return m_content; }

    ElidedLabel* titleLabel() const { return m_title; }
    ThemedLabel* reasonLabel() const { return m_reason; }

private:
    UnavailableTileContent m_content;
    ElidedLabel* m_title;
    ThemedLabel* m_dash;
    ThemedLabel* m_reason;
};

} // namespace quillbrook
