#include "gui/design/ViewText.h"

#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"

#include <algorithm>

#include <QStringList>
#include <QTextDocument>

namespace quillbrook {

QString ViewText::localized(const QString& key) {
    return QString::fromStdString(AppStrings::text(key.toStdString()));
}

QString ViewText::of(const TextKey& text) {
    return QString::fromStdString(resolve(text));
}

QString ViewText::of(const ShownText& text) {
    return QString::fromStdString(resolve(text));
}

QString ViewText::plainToolTip(const QString& text) {
    if (text.isEmpty())
        return {};
    // Text Qt would take for markup shows as it stands only through markup: escaped, its line
    // breaks and spaces kept.
    if (Qt::mightBeRichText(text))
        return QStringLiteral("<qt><p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
               QStringLiteral("</p></qt>");
    // Anything else stays plain, since screen readers read a widget's tooltip as its description.
    // A tooltip shows plain text unwrapped, so a long line is broken between words here.
    constexpr qsizetype kLineLength = 60;
    QString out;
    out.reserve(text.size());
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        if (p > 0)
            out += QLatin1Char('\n');
        qsizetype line = 0;
        const QStringList words = paragraphs[p].split(QLatin1Char(' '));
        for (qsizetype w = 0; w < words.size(); ++w) {
            const QString& word = words[w];
            if (w > 0) {
                if (line > 0 && line + 1 + word.size() > kLineLength) {
                    out += QLatin1Char('\n');
                    line = 0;
                } else {
                    out += QLatin1Char(' ');
                    ++line;
                }
            }
            out += word;
            line += word.size();
        }
    }
    return out;
}

bool ViewText::hasLineBreak(const QString& text) {
    // Every line-break scalar lies in the Basic Multilingual Plane.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return isLineBreakScalar(static_cast<char32_t>(c.unicode())); });
}

QString ViewText::oneLine(const QString& text) {
    if (!hasLineBreak(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isLineBreakScalar(static_cast<char32_t>(c.unicode()))) {
            out += c;
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        out += QLatin1Char(' ');
    }
    return out;
}

} // namespace quillbrook
