/*
 * Writes a rich text as one compact JSON object and reads it back strictly. encode() normalises
 * and checks the value, then appends the JSON piece by piece; decode() feeds the blob to
 * nlohmann's event parser, and the Reader turns the events into a RichText without a document
 * tree. The Reader keeps a stack of the levels it is inside and the last key of each kind of
 * object; a false return stops the parse. Checks that need the whole value wait until the parse
 * ends. Key and font names stand on both sides and must change together.
 */
#include "core/notes/RichTextCodec.h"

#include "core/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>

namespace quillbrook::RichTextCodec {
namespace rich_text_codec_detail {

// A named colour is written without its red, green and blue, an unnamed one with all four
// components; the Reader takes just these two shapes.
void appendColor(std::string& out, const TextColor& color) {
    if (color.name) {
        out += "{\"name\":";
        json::appendString(out, rawValue(*color.name));
        out += ",\"alpha\":";
        json::appendNumber(out, color.alpha);
        out += '}';
        return;
    }
    out += "{\"rgba\":[";
    json::appendNumber(out, color.red);
    out += ',';
    json::appendNumber(out, color.green);
    out += ',';
    json::appendNumber(out, color.blue);
    out += ',';
    json::appendNumber(out, color.alpha);
    out += "]}";
}

std::string_view fontName(FontRole font) {
    switch (font) {
    case FontRole::system:
        return "system";
    case FontRole::monospaced:
        return "monospaced";
    case FontRole::family:
        return "family";
    }
    return "system";
}

void appendStyle(std::string& out, const TextStyle& style) {
    out += "{\"font\":";
    json::appendString(out, fontName(style.font));
    // The Reader refuses a family key without the family font and that font without the key, so
    // the two are written together.
    if (style.font == FontRole::family) {
        out += ",\"family\":";
        json::appendString(out, style.family);
    }
    out += ",\"size\":";
    json::appendNumber(out, style.pointSize);
    out += ",\"weight\":" + std::to_string(style.weight);
    // The three flags are written even when false, because the Reader requires their keys; the
    // colours below are left out when absent, as null is refused.
    out += style.italic ? ",\"italic\":true" : ",\"italic\":false";
    out += style.underline ? ",\"underline\":true" : ",\"underline\":false";
    out += style.strikethrough ? ",\"strikethrough\":true" : ",\"strikethrough\":false";
    if (style.foreground) {
        out += ",\"foreground\":";
        appendColor(out, *style.foreground);
    }
    if (style.background) {
        out += ",\"background\":";
        appendColor(out, *style.background);
    }
    out += '}';
}

// Keys of each object of the format, one bit each.
enum RootKey : unsigned { rootFormat = 1, rootVersion = 2, rootText = 4, rootStyles = 8, rootRuns = 16 };
enum StyleKey : unsigned {
    styleFont = 1,
    styleFamily = 2,
    styleSize = 4,
    styleWeight = 8,
    styleItalic = 16,
    styleUnderline = 32,
    styleStrikethrough = 64,
    styleForeground = 128,
    styleBackground = 256,
};
enum ColorKey : unsigned { colorName = 1, colorAlpha = 2, colorRgba = 4 };

constexpr unsigned kAllRootKeys = rootFormat | rootVersion | rootText | rootStyles | rootRuns;
// The family key depends on the font and the colours are optional, so end_object() does not ask
// for them through this mask.
constexpr unsigned kRequiredStyleKeys =
    styleFont | styleSize | styleWeight | styleItalic | styleUnderline | styleStrikethrough;

// The bit of a root key, or 0 for an unknown one, which claim() refuses.
unsigned rootKey(std::string_view key) {
    if (key == "format")
        return rootFormat;
    if (key == "version")
        return rootVersion;
    if (key == "text")
        return rootText;
    if (key == "styles")
        return rootStyles;
    if (key == "runs")
        return rootRuns;
    return 0;
}

unsigned styleKey(std::string_view key) {
    if (key == "font")
        return styleFont;
    if (key == "family")
        return styleFamily;
    if (key == "size")
        return styleSize;
    if (key == "weight")
        return styleWeight;
    if (key == "italic")
        return styleItalic;
    if (key == "underline")
        return styleUnderline;
    if (key == "strikethrough")
        return styleStrikethrough;
    if (key == "foreground")
        return styleForeground;
    if (key == "background")
        return styleBackground;
    return 0;
}

unsigned colorKey(std::string_view key) {
    if (key == "name")
        return colorName;
    if (key == "alpha")
        return colorAlpha;
    if (key == "rgba")
        return colorRgba;
    return 0;
}

// Reads the format from the JSON reader's events; any event the format does not expect stops the
// reader, so nothing past the first fault is ever looked at.
class Reader {
public:
    using Json = nlohmann::json;

    // decode() checks the blob's size first, so this reservation is bounded by kMaximumBlobBytes.
    explicit Reader(std::size_t blobBytes) {
        // A run costs at least four bytes ("1,0,"); most cost a few more.
        m_value.runs.reserve(blobBytes / 8);
    }

    RichText& value() { return m_value; }
    // True when the run list ended with a length that has no style index.
    bool runHalfRead() const { return m_pendingLength.has_value(); }

    bool null() { return false; }
    bool binary(Json::binary_t&) { return false; }
    // The parser reports malformed JSON here; the false makes sax_parse() return false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool boolean(bool value) {
        if (top() != Level::style)
            return false;
        switch (m_styleKey) {
        case styleItalic:
            m_style.italic = value;
            return true;
        case styleUnderline:
            m_style.underline = value;
            return true;
        case styleStrikethrough:
            m_style.strikethrough = value;
            return true;
        default:
            return false;
        }
    }

    bool number_integer(Json::number_integer_t) { return false; } // no field is negative

    // The parser sends whole numbers without a sign here, so a size written as 13 arrives as an
    // integer and is passed on to number() as a double.
    bool number_unsigned(Json::number_unsigned_t value) {
        switch (top()) {
        case Level::runs:
            // Checked before the casts, which would otherwise cut a larger number to its low 32
            // bits.
            if (value > std::numeric_limits<std::uint32_t>::max())
                return false;
            // The list is flat: 5,0,3,1 gives the runs {5,0} and {3,1}. The first number of a pair
            // waits in m_pendingLength until the second comes.
            if (!m_pendingLength) {
                m_pendingLength = static_cast<std::uint32_t>(value);
            } else {
                m_value.runs.push_back({*m_pendingLength, static_cast<std::uint32_t>(value)});
                m_pendingLength.reset();
            }
            return true;
        case Level::root:
            return m_rootKey == rootVersion && value == static_cast<std::uint64_t>(kVersion);
        case Level::style:
            if (m_styleKey == styleWeight) {
                if (value > 1000)
                    return false;
                m_style.weight = static_cast<int>(value);
                return true;
            }
            return number(static_cast<double>(value));
        case Level::document:
        case Level::styles:
        case Level::color:
        case Level::rgba:
            return number(static_cast<double>(value));
        }
        return false;
    }

    // Version, weight and runs take integers only: number() has no place for them, so a weight of
    // 400.0 stops the parse.
    bool number_float(Json::number_float_t value, const Json::string_t&) { return number(value); }

    bool string(Json::string_t& value) {
        switch (top()) {
        case Level::root:
            if (m_rootKey == rootFormat)
                return value == kFormat;
            if (m_rootKey == rootText) {
                // The parser lets its handler move the string out, which saves a copy of the whole
                // text.
                m_value.text = std::move(value);
                return true;
            }
            return false;
        case Level::style:
            if (m_styleKey == styleFont) {
                if (value == "system")
                    m_style.font = FontRole::system;
                else if (value == "monospaced")
                    m_style.font = FontRole::monospaced;
                else if (value == "family")
                    m_style.font = FontRole::family;
                else
                    return false;
                return true;
            }
            if (m_styleKey == styleFamily) {
                m_style.family = std::move(value);
                return true;
            }
            return false;
        case Level::color:
            if (m_colorKey == colorName) {
                const auto name = namedColorFromRawValue(value);
                m_color.name = name;
                return name.has_value();
            }
            return false;
        case Level::document:
        case Level::styles:
        case Level::rgba:
        case Level::runs:
            return false;
        }
        return false;
    }

    bool key(Json::string_t& name) {
        switch (top()) {
        case Level::root:
            return claim(m_rootKeys, m_rootKey, rootKey(name));
        case Level::style:
            return claim(m_styleKeys, m_styleKey, styleKey(name));
        case Level::color:
            return claim(m_colorKeys, m_colorKey, colorKey(name));
        case Level::document:
        case Level::styles:
        case Level::rgba:
        case Level::runs:
            return false;
        }
        return false;
    }

    bool start_object(std::size_t) {
        switch (top()) {
        case Level::document:
            // The stack is empty before the root and again after it, so the flag tells the two
            // apart.
            if (m_rootSeen)
                return false;
            m_rootSeen = true;
            return enter(Level::root);
        case Level::styles:
            if (m_value.styles.size() >= kMaximumStyles)
                return false;
            // A fresh style and key set, so nothing of the style before carries over. m_styleKey
            // may stay, since a key event comes before any value in an object.
            m_style = TextStyle();
            m_styleKeys = 0;
            return enter(Level::style);
        case Level::style:
            // m_styleKey keeps its value while the colour is read, so end_object() still knows
            // which field gets it.
            if (m_styleKey != styleForeground && m_styleKey != styleBackground)
                return false;
            m_color = TextColor();
            m_colorKeys = 0;
            m_components = 0;
            return enter(Level::color);
        case Level::root:
        case Level::color:
        case Level::rgba:
        case Level::runs:
            return false;
        }
        return false;
    }

    bool start_array(std::size_t) {
        if (top() == Level::root && m_rootKey == rootStyles)
            return enter(Level::styles);
        if (top() == Level::root && m_rootKey == rootRuns)
            return enter(Level::runs);
        if (top() == Level::color && m_colorKey == colorRgba)
            return enter(Level::rgba);
        return false;
    }

    bool end_object() {
        switch (top()) {
        case Level::root:
            if (m_rootKeys != kAllRootKeys)
                return false;
            break;
        case Level::style: {
            // True when the font is a family and the key is there, or when neither holds.
            const bool familyKeyFits =
                (m_style.font == FontRole::family) == ((m_styleKeys & styleFamily) != 0);
            if ((m_styleKeys & kRequiredStyleKeys) != kRequiredStyleKeys || !familyKeyFits ||
                !m_style.isValid())
                return false;
            m_value.styles.push_back(std::move(m_style));
            break;
        }
        case Level::color: {
            // Equality refuses mixtures and parts: a name without alpha gives 1 and a name with
            // rgba gives 5, while only 3 and 4 pass.
            if (m_colorKeys != (colorName | colorAlpha) && m_colorKeys != colorRgba)
                return false;
            if (!m_color.isValid())
                return false;
            // This case pops its own level and returns, since the shared pop below would take the
            // style's level as well.
            m_levels.pop_back();
            // The colour belongs to the key of the style that holds it.
            if (m_styleKey == styleForeground)
                m_style.foreground = m_color;
            else
                m_style.background = m_color;
            return true;
        }
        case Level::document:
        case Level::styles:
        case Level::rgba:
        case Level::runs:
            return false;
        }
        m_levels.pop_back();
        return true;
    }

    bool end_array() {
        // number() refuses a fifth component, so only a list that is too short is caught here. The
        // other arrays may be empty.
        if (top() == Level::rgba && m_components != 4)
            return false;
        m_levels.pop_back();
        return true;
    }

private:
    enum class Level { document, root, styles, style, color, rgba, runs };

    Level top() const { return m_levels.empty() ? Level::document : m_levels.back(); }

    bool enter(Level level) {
        m_levels.push_back(level);
        return true;
    }

    // Accepts a key once per object: a second "size" finds its bit in `seen` and stops the parse.
    // An accepted key becomes the current one, to which the next value belongs.
    static bool claim(unsigned& seen, unsigned& current, unsigned key) {
        if (key == 0 || (seen & key) != 0)
            return false;
        seen |= key;
        current = key;
        return true;
    }

    bool number(double value) {
        if (top() == Level::style && m_styleKey == styleSize) {
            m_style.pointSize = value;
            return true;
        }
        if (top() == Level::color && m_colorKey == colorAlpha) {
            m_color.alpha = value;
            return true;
        }
        if (top() == Level::rgba) {
            // The order in which appendColor() writes them. m_components is the index of the next
            // one and has to be checked before it is used.
            double* const components[] = {&m_color.red, &m_color.green, &m_color.blue, &m_color.alpha};
            if (m_components >= 4)
                return false;
            *components[m_components++] = value;
            return true;
        }
        return false;
    }

    // Levels entered and not yet left, innermost last; empty outside the root.
    std::vector<Level> m_levels;
    bool m_rootSeen = false;
    unsigned m_rootKeys = 0;
    unsigned m_rootKey = 0;
    unsigned m_styleKeys = 0;
    unsigned m_styleKey = 0;
    unsigned m_colorKeys = 0;
    unsigned m_colorKey = 0;
    std::size_t m_components = 0;
    TextStyle m_style;
    TextColor m_color;
    RichText m_value;
    std::optional<std::uint32_t> m_pendingLength;
};

} // namespace rich_text_codec_detail

std::optional<std::string> encode(const RichText& value) {
    // Normalising first drops unused styles and empty runs, so the checks below judge what is
    // really written.
    const RichText shape = value.normalized();
    // More styles than the reader takes would be written and then never read back.
    if (shape.styles.size() > kMaximumStyles || !shape.isWellFormed())
        return std::nullopt;
    std::string out;
    // Only an estimate of the size, to spare reallocations; the string still grows when the text
    // needs more.
    out.reserve(shape.text.size() + shape.runs.size() * 8 + shape.styles.size() * 160 + 96);
    out += "{\"format\":";
    json::appendString(out, kFormat);
    out += ",\"version\":" + std::to_string(kVersion) + ",\"text\":";
    json::appendString(out, shape.text);
    out += ",\"styles\":[";
    for (std::size_t i = 0; i < shape.styles.size(); ++i) {
        if (i > 0)
            out += ',';
        rich_text_codec_detail::appendStyle(out, shape.styles[i]);
    }
    out += "],\"runs\":[";
    // A 32-bit number has at most 10 digits, so to_chars() cannot run out of room.
    char buffer[16];
    for (std::size_t i = 0; i < shape.runs.size(); ++i) {
        if (i > 0)
            out += ',';
        auto written = std::to_chars(buffer, buffer + sizeof buffer, shape.runs[i].length);
        out.append(buffer, written.ptr);
        out += ',';
        written = std::to_chars(buffer, buffer + sizeof buffer, shape.runs[i].style);
        out.append(buffer, written.ptr);
    }
    out += "]}";
    return out;
}

std::optional<RichText> decode(std::string_view blob) {
    // The JSON reader takes a NUL byte for the end of the text; the format never holds one.
    if (blob.empty() || blob.size() > kMaximumBlobBytes || blob.find('\0') != std::string_view::npos)
        return std::nullopt;
    rich_text_codec_detail::Reader reader(blob.size());
    // Failures that come as exceptions, a failed allocation among them, give no value, just as
    // malformed input does.
    try {
        // The last two flags ask for a strict parse, which refuses anything but blanks after the
        // root object, and for comments to count as errors.
        if (!nlohmann::json::sax_parse(blob.begin(), blob.end(), &reader,
                                       nlohmann::json::input_format_t::json, true, false))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    RichText& value = reader.value();
    // The keys may come in any order, so runs can be read before the styles and the text they
    // refer to; whether they fit is checked here.
    if (reader.runHalfRead() || !value.isWellFormed())
        return std::nullopt;
    return std::move(value);
}

} // namespace quillbrook::RichTextCodec
