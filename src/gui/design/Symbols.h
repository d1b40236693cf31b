#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

class QColor;
class QPainter;
class QRectF;

namespace quillbrook {

// The icon names the pages use, mapped onto glyphs of the Material Icons font, loaded once from the
// system's font folder. Without the font, or for a name outside the table, nothing is drawn: never
// a wrong glyph, never a box.
class Symbols {
public:
    Symbols() = delete;

    static constexpr const char* kDefaultFontFile =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

    // The code point of a name; nothing for a name outside the table.
    static std::optional<char32_t> codePoint(std::string_view name);
    // Every name of the table, in table order.
    static std::vector<std::string_view> names();
    // The icon font at `pixels` logical pixels; nothing when the font could not be loaded.
    static std::optional<QFont> font(double pixels);
    static bool available() { return font(12).has_value(); }
    // Loads the icon font from another file (tests use a missing one); an unreadable file leaves
    // the kit without icons.
    static void useFontFile(const QString& path);

    // Draws the glyph centred in `frame`. Returns false, having drawn nothing, when the name is
    // unknown or the font is missing.
    static bool paint(QPainter& painter, const QRectF& frame, std::string_view name, double pixels,
                      const QColor& color);
    // The glyph as an icon for menus, `pixels` square; an empty icon when nothing can be drawn.
    static QIcon icon(std::string_view name, double pixels, const QColor& color);
};

} // namespace quillbrook
