#include "gui/notes/FormattingCommands.h"

#include "core/notes/LineFormatting.h"
#include "gui/design/ViewColors.h"
#include "gui/notes/RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace quillbrook::FormattingCommands {
namespace formatting_commands_detail {

Appearance appearanceOf(const QTextEdit& editor) {
    return ViewColors::appearance(&editor);
}

// The format of the first selected character, or the typing attributes without a selection.
QTextCharFormat decidingFormat(const QTextEdit& editor) {
    const QTextCursor selection = editor.textCursor();
    if (!selection.hasSelection())
        return editor.currentCharFormat();
    QTextCursor first(editor.document());
    first.setPosition(selection.selectionStart() + 1);
    return first.charFormat();
}

// Merges `change` into the selection as one edit block, or into the typing attributes.
void merge(QTextEdit& editor, const QTextCharFormat& change) {
    QTextCursor cursor = editor.textCursor();
    if (!cursor.hasSelection()) {
        editor.mergeCurrentCharFormat(change);
        return;
    }
    if (editor.isReadOnly())
        return;
    cursor.beginEditBlock();
    cursor.mergeCharFormat(change);
    cursor.endEditBlock();
}

// Only the font of a style's format: family, role, pitch, size (drawn and stored), weight and slant.
QTextCharFormat fontOnly(const TextStyle& style, Appearance appearance) {
    const QTextCharFormat full = RichTextDocument::charFormat(style, appearance);
    QTextCharFormat change;
    for (const int property :
         {static_cast<int>(QTextFormat::FontFamilies), static_cast<int>(QTextFormat::FontFixedPitch),
          static_cast<int>(QTextFormat::FontPointSize),
          static_cast<int>(RichTextDocument::storedSizeProperty), static_cast<int>(QTextFormat::FontWeight),
          static_cast<int>(QTextFormat::FontItalic), static_cast<int>(RichTextDocument::fontRoleProperty)}) {
        change.setProperty(property, full.property(property));
    }
    return change;
}

// The brush of a named colour with its name and opacity, for the foreground or the background.
QTextCharFormat namedColor(bool foreground, NamedColor color, double alpha, Appearance appearance) {
    TextStyle style;
    (foreground ? style.foreground : style.background) = TextColor::named(color, alpha);
    const QTextCharFormat full = RichTextDocument::charFormat(style, appearance);
    QTextCharFormat change;
    const std::array<int, 3> properties =
        foreground
            ? std::array<int, 3>{QTextFormat::ForegroundBrush, RichTextDocument::foregroundNameProperty,
                                 RichTextDocument::foregroundAlphaProperty}
            : std::array<int, 3>{QTextFormat::BackgroundBrush, RichTextDocument::backgroundNameProperty,
                                 RichTextDocument::backgroundAlphaProperty};
    for (const int property : properties)
        change.setProperty(property, full.property(property));
    return change;
}

// Removes the highlight from the selection (one edit block) or from the typing attributes.
void removeHighlight(QTextEdit& editor) {
    const auto cleared = [](QTextCharFormat format) {
        format.clearProperty(QTextFormat::BackgroundBrush);
        format.clearProperty(RichTextDocument::backgroundNameProperty);
        format.clearProperty(RichTextDocument::backgroundAlphaProperty);
        return format;
    };
    const QTextCursor selection = editor.textCursor();
    if (!selection.hasSelection()) {
        editor.setCurrentCharFormat(cleared(editor.currentCharFormat()));
        return;
    }
    if (editor.isReadOnly())
        return;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    // Each run of the selection keeps its own format less the highlight. The runs are read first
    // and changed after: a changed run merges with its neighbours, which a walk of the runs as
    // they change would step into.
    struct Run {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = editor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (!fragment.isValid() || from >= to)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (cleared(format) != format)
                runs.push_back({from, to, cleared(format)});
        }
        // The line's break, selected with it, carries a format of its own, which is what an empty
        // line types in and how the break is stored.
        const int separator = block.position() + block.length() - 1;
        const QTextBlock next = block.next();
        if (next.isValid() && separator >= start && separator < end &&
            cleared(next.charFormat()) != next.charFormat())
            runs.push_back({separator, separator + 1, cleared(next.charFormat())});
    }
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
}

} // namespace formatting_commands_detail

void toggle(QTextEdit& editor, Toggle attribute) {
    using namespace formatting_commands_detail;
    const QTextCharFormat deciding = decidingFormat(editor);
    QTextCharFormat change;
    switch (attribute) {
    case Toggle::bold:
        change.setFontWeight(deciding.fontWeight() > QFont::Medium ? QFont::Normal : QFont::Bold);
        break;
    case Toggle::italic:
        change.setFontItalic(!deciding.fontItalic());
        break;
    case Toggle::underline:
        change.setFontUnderline(!deciding.fontUnderline());
        break;
    case Toggle::strikethrough:
        change.setFontStrikeOut(!deciding.fontStrikeOut());
        break;
    }
    merge(editor, change);
}

void toggleCode(QTextEdit& editor) {
    using namespace formatting_commands_detail;
    const TextStyle deciding = RichTextDocument::style(decidingFormat(editor));
    TextStyle target = TextStyle::fallback();
    if (deciding.font != FontRole::monospaced) {
        target.font = FontRole::monospaced;
        target.pointSize = 12.5;
    }
    merge(editor, fontOnly(target, appearanceOf(editor)));
}

void setTextColor(QTextEdit& editor, NamedColor color) {
    using namespace formatting_commands_detail;
    merge(editor, namedColor(true, color, 1, appearanceOf(editor)));
}

void setHighlight(QTextEdit& editor, std::optional<NamedColor> color) {
    using namespace formatting_commands_detail;
    if (!color) {
        removeHighlight(editor);
        return;
    }
    merge(editor, namedColor(false, *color, kHighlightAlpha, appearanceOf(editor)));
}

void setSize(QTextEdit& editor, double points, int weight) {
    using namespace formatting_commands_detail;
    TextStyle style = TextStyle::fallback();
    style.pointSize = points;
    style.weight = weight;
    merge(editor, fontOnly(style, appearanceOf(editor)));
}

void clearFormatting(QTextEdit& editor) {
    using namespace formatting_commands_detail;
    const QTextCharFormat defaults =
        RichTextDocument::charFormat(TextStyle::fallback(), appearanceOf(editor));
    QTextCursor cursor = editor.textCursor();
    if (!cursor.hasSelection()) {
        editor.setCurrentCharFormat(defaults);
        return;
    }
    if (editor.isReadOnly())
        return;
    cursor.beginEditBlock();
    cursor.setCharFormat(defaults);
    cursor.endEditBlock();
}

void lines(QTextEdit& editor, const LineTransform& transform) {
    if (editor.isReadOnly())
        return;
    QTextDocument& document = *editor.document();
    const QTextCursor selection = editor.textCursor();
    const QTextBlock first = document.findBlock(selection.selectionStart());
    QTextBlock last = document.findBlock(selection.selectionEnd());
    // A selection that ends at the start of a line (a line selected with its break) does not
    // touch that line.
    if (selection.hasSelection() && last != first && last.position() == selection.selectionEnd())
        last = last.previous();
    const int start = first.position();
    const bool caretOnEmptyLine = !selection.hasSelection() && first.length() == 1;
    // The last line with its break, when it has one (the document's last block has none).
    const int end = last.next().isValid() ? last.next().position() : last.position() + last.length() - 1;
    const QString taken = RichTextDocument::plainText(document, start, end);
    LineFormatting::Lines split = LineFormatting::splitLines(taken.toStdString());
    const std::vector<std::string> transformed = transform(split.lines);
    QStringList before = taken.split(u'\n');
    if (split.endsWithLineFeed)
        before.removeLast();
    if (transformed.size() != split.lines.size() ||
        static_cast<std::size_t>(before.size()) != split.lines.size())
        return;
    split.lines = transformed;
    const QString rewritten = RichTextDocument::fromUtf8(LineFormatting::joinLines(split));

    // A line command changes only where each line starts (a marker or number put, taken away or
    // replaced): the rest of every line keeps its characters and their formatting, and what is
    // written takes the typing attributes. From the last line up, so the lines above keep their
    // places.
    std::vector<int> lineStarts;
    lineStarts.reserve(before.size());
    for (int at = start; const QString& line : before) {
        lineStarts.push_back(at);
        at += static_cast<int>(line.size()) + 1;
    }
    const QTextCharFormat typing = editor.currentCharFormat();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (std::size_t i = before.size(); i-- > 0;) {
        const QString& old = before[static_cast<qsizetype>(i)];
        const QString now = RichTextDocument::fromUtf8(transformed[i]);
        qsizetype kept = 0;
        while (kept < old.size() && kept < now.size() &&
               old.at(old.size() - 1 - kept) == now.at(now.size() - 1 - kept))
            ++kept;
        // Never half of a surrogate pair: the start written anew holds the whole character.
        if (kept > 0 && now.at(now.size() - kept).isLowSurrogate())
            --kept;
        cursor.setPosition(lineStarts[i]);
        cursor.setPosition(lineStarts[i] + static_cast<int>(old.size() - kept), QTextCursor::KeepAnchor);
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        if (now.size() > kept)
            RichTextDocument::insertText(cursor, now.first(now.size() - kept), typing);
    }
    cursor.endEditBlock();
    // A caret on an empty line has started an item there: the caret goes after its marker, so
    // what is typed next is the item's text.
    if (caretOnEmptyLine) {
        const int lineEnd = start + static_cast<int>(rewritten.size()) - (split.endsWithLineFeed ? 1 : 0);
        cursor.setPosition(lineEnd);
        editor.setTextCursor(cursor);
        return;
    }
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(rewritten.size()), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

} // namespace quillbrook::FormattingCommands
