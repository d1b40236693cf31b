#include "gui/notes/RichTextDocument.h"

#include "gui/design/ViewFonts.h"
#include "gui/notes/NoteColors.h"

#include <QFontDatabase>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillbrook {
namespace rich_text_document_detail {

using Property = RichTextDocument::Property;

// The characters a document keeps for the edges of a frame, and what stands in for them.
constexpr char16_t kFrameStart = 0xFDD0;
constexpr char16_t kFrameEnd = 0xFDD1;
constexpr char16_t kStandIn = 0xFFFD;

// What a document shows in place of a character it would otherwise rewrite, or 0 for a character
// it keeps: a carriage return shows as its control picture, U+2029 as a line break within the
// block, the edges of a frame as U+FFFD.
char16_t standInFor(int original) {
    switch (original) {
    case kFrameStart:
    case kFrameEnd:
        return kStandIn;
    case u'\r':
        return 0x240D;
    case 0x2029:
        return 0x2028;
    default:
        return 0;
    }
}

// The fragment's text with its marked stand-ins turned back into the characters they stand for.
QString restoredText(const QString& text, const QTextCharFormat& format) {
    if (!format.hasProperty(Property::standInProperty))
        return text;
    const int original = format.intProperty(Property::standInProperty);
    const char16_t standIn = standInFor(original);
    if (standIn == 0)
        return text;
    QString out = text;
    out.replace(QChar(standIn), QChar(static_cast<char16_t>(original)));
    return out;
}

void setColor(QTextCharFormat& format, const std::optional<TextColor>& color, QTextFormat::Property brush,
              int nameProperty, int alphaProperty, Appearance appearance) {
    if (!color)
        return;
    format.setProperty(brush, QBrush(NoteColors::resolve(*color, appearance)));
    if (color->name) {
        format.setProperty(nameProperty,
                           QString::fromUtf8(rawValue(*color->name).data(),
                                             static_cast<qsizetype>(rawValue(*color->name).size())));
        format.setProperty(alphaProperty, color->alpha);
    }
}

std::optional<TextColor> colorOf(const QTextCharFormat& format, QTextFormat::Property brush, int nameProperty,
                                 int alphaProperty) {
    if (format.hasProperty(nameProperty)) {
        if (const auto name = namedColorFromRawValue(format.stringProperty(nameProperty).toStdString())) {
            const double alpha =
                format.hasProperty(alphaProperty) ? format.doubleProperty(alphaProperty) : 1.0;
            return TextColor::named(*name, std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0);
        }
    }
    if (!format.hasProperty(brush))
        return std::nullopt;
    const QBrush value = format.brushProperty(brush);
    if (value.style() == Qt::NoBrush)
        return std::nullopt;
    const QColor color = value.color().toRgb();
    return TextColor::rgba(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

// A size from outside (a pasted page, a stored blob) within the sizes a note is shown in.
double shownPointSize(double points) {
    return std::clamp(points, TextStyle::kSmallestShownPointSize, TextStyle::kLargestShownPointSize);
}

// The size a format stores: its own stored size while the size it draws is still the one that
// stored size draws (an edit that sets another size without it leaves it stale), else the drawn
// size, already within the shown sizes.
double storedPointSize(const QTextCharFormat& format, double drawn) {
    if (!format.hasProperty(Property::storedSizeProperty))
        return drawn;
    const double stored = format.doubleProperty(Property::storedSizeProperty);
    // The drawn size reads back rounded to a thousandth.
    if (!std::isfinite(stored) || std::abs(shownPointSize(stored) - drawn) > 0.001)
        return drawn;
    return std::clamp(stored, TextStyle::kMinimumPointSize, TextStyle::kMaximumPointSize);
}

QString familyOf(FontRole font) {
    return QFontDatabase::systemFont(font == FontRole::monospaced ? QFontDatabase::FixedFont
                                                                  : QFontDatabase::GeneralFont)
        .family();
}

// Characters read from documents (RichTextDocument::charactersRead).
std::atomic<std::uint64_t> readCharacters{0};

} // namespace rich_text_document_detail

QTextCharFormat RichTextDocument::charFormat(const TextStyle& style, Appearance appearance) {
    using namespace rich_text_document_detail;
    QTextCharFormat format;
    format.setProperty(Property::fontRoleProperty, static_cast<int>(style.font));
    if (style.font == FontRole::family)
        format.setFontFamilies(QStringList{QString::fromStdString(style.family)});
    else
        format.setFontFamilies(QStringList{familyOf(style.font)});
    format.setFontFixedPitch(style.font == FontRole::monospaced);
    // A note's sizes are the kit's points (logical pixels), as every other text of the panel.
    format.setFontPointSize(ViewFonts::qtPointSize(shownPointSize(style.pointSize)));
    format.setProperty(Property::storedSizeProperty, style.pointSize);
    format.setFontWeight(style.weight);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strikethrough);
    setColor(format, style.foreground, QTextFormat::ForegroundBrush, Property::foregroundNameProperty,
             Property::foregroundAlphaProperty, appearance);
    setColor(format, style.background, QTextFormat::BackgroundBrush, Property::backgroundNameProperty,
             Property::backgroundAlphaProperty, appearance);
    return format;
}

TextStyle RichTextDocument::style(const QTextCharFormat& format) {
    TextStyle style;
    const QStringList families = format.fontFamilies().toStringList();
    const std::string family = families.isEmpty() ? std::string() : families.first().toStdString();
    const bool familyFits = !family.empty() && family.size() <= TextStyle::kMaximumFamilyBytes;
    const int role =
        format.hasProperty(Property::fontRoleProperty) ? format.intProperty(Property::fontRoleProperty) : -1;
    if (role == static_cast<int>(FontRole::system)) {
        style.font = FontRole::system;
    } else if (role == static_cast<int>(FontRole::monospaced) || (role < 0 && format.fontFixedPitch())) {
        style.font = FontRole::monospaced;
    } else if (familyFits) {
        style.font = FontRole::family;
        style.family = family;
    }
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        const double size = ViewFonts::pixelsOfQtPointSize(format.fontPointSize());
        if (std::isfinite(size) && size > 0)
            style.pointSize = rich_text_document_detail::storedPointSize(
                format, rich_text_document_detail::shownPointSize(size));
    }
    if (format.hasProperty(QTextFormat::FontWeight))
        style.weight = std::clamp(format.fontWeight(), 1, 1000);
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    style.strikethrough = format.fontStrikeOut();
    style.foreground = rich_text_document_detail::colorOf(format, QTextFormat::ForegroundBrush,
                                                          Property::foregroundNameProperty,
                                                          Property::foregroundAlphaProperty);
    style.background = rich_text_document_detail::colorOf(format, QTextFormat::BackgroundBrush,
                                                          Property::backgroundNameProperty,
                                                          Property::backgroundAlphaProperty);
    return style;
}

QString RichTextDocument::fromUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

void RichTextDocument::insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                                  bool* pendingCarriageReturn) {
    qsizetype start = 0;
    if (pendingCarriageReturn) {
        if (*pendingCarriageReturn && text.startsWith(u'\n'))
            start = 1;
        if (!text.isEmpty())
            *pendingCarriageReturn = text.endsWith(u'\r');
    }
    QTextCharFormat standIn;
    for (qsizetype i = start; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char16_t unit = end ? u'\0' : text.at(i).unicode();
        if (!end && unit != rich_text_document_detail::kFrameStart &&
            unit != rich_text_document_detail::kFrameEnd)
            continue;
        if (i > start)
            cursor.insertText(text.mid(start, i - start), format);
        if (end)
            break;
        standIn = format;
        standIn.setProperty(Property::standInProperty, static_cast<int>(unit));
        cursor.insertText(QString(QChar(rich_text_document_detail::kStandIn)), standIn);
        start = i + 1;
    }
}

void RichTextDocument::insertExactText(QTextCursor& cursor, const QString& text,
                                       const QTextCharFormat& format) {
    using rich_text_document_detail::standInFor;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char16_t unit = end ? u'\0' : text.at(i).unicode();
        const char16_t standIn = end ? u'\0' : standInFor(unit);
        if (!end && standIn == 0)
            continue;
        if (i > start)
            cursor.insertText(text.mid(start, i - start), format);
        if (end)
            break;
        QTextCharFormat marked = format;
        marked.setProperty(Property::standInProperty, static_cast<int>(unit));
        cursor.insertText(QString(QChar(standIn)), marked);
        start = i + 1;
    }
}

void RichTextDocument::fill(QTextDocument& document, const RichText& text, Appearance appearance) {
    // Turning undo off clears its history; the content below is not an edit to undo either.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    // Every byte of the text, a leading byte order mark included.
    const QString all = fromUtf8(text.text);
    std::vector<std::optional<QTextCharFormat>> formats(text.styles.size());
    const auto formatOf = [&](std::uint32_t index) -> const QTextCharFormat& {
        static const QTextCharFormat kNone;
        if (index >= formats.size())
            return kNone;
        if (!formats[index])
            formats[index] = charFormat(text.styles[index], appearance);
        return *formats[index];
    };
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Every line of a text of too many lines takes its fixed height as it is made (each new block
    // takes the format of the one it is split from), before anything of it is laid out.
    const std::size_t lines = lineCount(text.text);
    if (lines > kMostLines)
        cursor.setBlockFormat(fixedLineHeight(lines));
    qsizetype position = 0;
    bool pendingCarriageReturn = false;
    for (const StyleRun& run : text.runs) {
        const qsizetype length = std::min<qsizetype>(run.length, all.size() - position);
        if (length <= 0)
            break;
        insertText(cursor, all.mid(position, length), formatOf(run.style), &pendingCarriageReturn);
        position += length;
    }
    // Runs that fall short of the text (never so for a well-formed value) leave no text out.
    if (position < all.size())
        insertText(cursor, all.mid(position), charFormat(TextStyle::fallback(), appearance),
                   &pendingCarriageReturn);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

std::size_t RichTextDocument::lineCount(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
        // U+2028 and U+2029: E2 80 A8 and E2 80 A9.
        else if (byte == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
                 (text[i + 2] == '\xA8' || text[i + 2] == '\xA9'))
            ++lines;
    }
    return lines;
}

std::size_t RichTextDocument::lineCount(const QTextDocument& document) {
    std::size_t lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += 1 + static_cast<std::size_t>(block.text().count(QChar(0x2028)));
    return lines;
}

void RichTextDocument::fitLineHeight(QTextDocument& document, std::size_t lines) {
    const bool fixed = document.begin().blockFormat().lineHeightType() == QTextBlockFormat::FixedHeight;
    if (lines <= kMostLines && !fixed)
        return;
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    if (lines <= kMostLines) {
        // The note's blocks carry no other block format.
        all.setBlockFormat(QTextBlockFormat());
        return;
    }
    all.mergeBlockFormat(fixedLineHeight(lines));
}

QTextBlockFormat RichTextDocument::fixedLineHeight(std::size_t lines) {
    QTextBlockFormat format;
    format.setLineHeight(kTallestLayout / static_cast<double>(lines), QTextBlockFormat::FixedHeight);
    return format;
}

QString RichTextDocument::plainText(const QTextDocument& document, int start, int end) {
    QString out;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (fragment.isValid() && from < to)
                out += rich_text_document_detail::restoredText(fragment.text(), fragment.charFormat())
                           .mid(from - fragment.position(), to - from);
        }
        // The block's separator, when the range holds it.
        const int separator = block.position() + block.length() - 1;
        if (separator >= start && separator < end && block.next().isValid())
            out += QChar(u'\n');
    }
    return out;
}

RichText RichTextDocument::read(const QTextDocument& document) {
    return read(document, 0, document.characterCount() - 1);
}

RichText RichTextDocument::read(const QTextDocument& document, int start, int end) {
    using namespace rich_text_document_detail;
    const int length = std::max(0, document.characterCount() - 1);
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    RichText out;
    if (start == end)
        return out;
    readCharacters += static_cast<std::uint64_t>(end - start);
    // The characters as the document holds them, in one piece: separators as themselves (U+2029,
    // or the edge of a frame in a pasted document), stand-ins as themselves.
    QTextCursor range(const_cast<QTextDocument*>(&document));
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    const QString raw = range.selectedText();
    QString text;
    text.reserve(raw.size());
    // What each format of the document reads as: its style's index, and the character a stand-in
    // in it stands for (0 for none).
    struct Reading {
        std::uint32_t style;
        int original;
    };
    std::unordered_map<int, Reading> readings;
    std::unordered_map<TextStyle, std::uint32_t, TextStyleHash> indexOfStyle;
    // Reads the characters [position, position + count) that lie in the range; a separator reads
    // as a line feed.
    const auto piece = [&](int position, int count, bool separator, int formatIndex, const auto& formatOf) {
        const int from = std::max(start, position);
        const int to = std::min(end, position + count);
        if (from >= to)
            return;
        auto found = readings.find(formatIndex);
        if (found == readings.end()) {
            const QTextCharFormat format = formatOf();
            const auto [entry, added] =
                indexOfStyle.try_emplace(style(format), static_cast<std::uint32_t>(out.styles.size()));
            if (added)
                out.styles.push_back(entry->first);
            const int original = format.hasProperty(Property::standInProperty)
                                     ? format.intProperty(Property::standInProperty)
                                     : 0;
            found =
                readings
                    .emplace(formatIndex, Reading{entry->second, standInFor(original) == 0 ? 0 : original})
                    .first;
        }
        const Reading& reading = found->second;
        const qsizetype at = text.size();
        if (separator)
            text.append(QChar(u'\n'));
        else
            text.append(QStringView(raw).sliced(from - start, to - from));
        if (reading.original != 0 && !separator)
            for (qsizetype i = at; i < text.size(); ++i)
                if (text.at(i) == QChar(standInFor(reading.original)))
                    text[i] = QChar(static_cast<char16_t>(reading.original));
        const auto units = static_cast<std::uint32_t>(text.size() - at);
        if (!out.runs.empty() && out.runs.back().style == reading.style)
            out.runs.back().length += units;
        else
            out.runs.push_back({units, reading.style});
    };
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // Every block but the first follows a separator, read in that separator's own format.
        if (block != document.begin())
            piece(block.position() - 1, 1, true, block.charFormatIndex(),
                  [&block] { return block.charFormat(); });
        if (block.position() + block.length() - 1 <= start)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() >= end)
                break;
            if (fragment.isValid())
                piece(fragment.position(), fragment.length(), false, fragment.charFormatIndex(),
                      [&fragment] { return fragment.charFormat(); });
        }
    }
    out.text = text.toStdString();
    return out.normalized();
}

std::optional<RichText> RichTextDocument::readAfterFill(const RichText& text, Appearance appearance) {
    // U+2029 is E2 80 A9.
    if (text.text.find('\r') != std::string::npos || text.text.find("\xE2\x80\xA9") != std::string::npos ||
        !text.isWellFormed())
        return std::nullopt;
    for (const TextStyle& each : text.styles) {
        if (style(charFormat(each, appearance)) != each)
            return std::nullopt;
    }
    return text.normalized();
}

std::uint64_t RichTextDocument::charactersRead() {
    return rich_text_document_detail::readCharacters.load();
}

} // namespace quillbrook
