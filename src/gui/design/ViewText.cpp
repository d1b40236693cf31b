#include "gui/design/ViewText.h"

#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"

#include <algorithm>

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
    // A short line Qt cannot take for markup stays plain: screen readers read a widget's tooltip
    // as its description, and markup would reach them as it stands.
    constexpr int kPlainLength = 60;
    if (text.size() <= kPlainLength && !text.contains(QLatin1Char('\n')) && !Qt::mightBeRichText(text))
        return text;
    // Longer or markup-like text: tooltips guess rich text from the content; a tooltip that is rich text from
    // its first tag shows escaped text literally, line breaks and spaces kept.
    return QStringLiteral("<qt><p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p></qt>");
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
