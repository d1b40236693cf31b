#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

namespace quillbrook {

// Our own outlines for the four logo marks ("GitHub", "GitLab", "Linear", "Stripe"), drawn in a
// 100 × 100 box. Only the shape counts: marks are tinted when drawn. No provider artwork is used.
class BrandArtwork {
public:
    BrandArtwork() = delete;

    // The outline of a named mark; nothing for any other name.
    static std::optional<QPainterPath> outline(const QString& name);
};

} // namespace quillbrook
