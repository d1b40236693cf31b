#include "gui/design/ViewText.h"

#include "core/text/AppStrings.h"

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
    // Tooltips guess rich text from the content; a tooltip that is rich text from its first tag
    // shows escaped text literally, line breaks and spaces kept.
    return QStringLiteral("<qt><p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p></qt>");
}

} // namespace quillbrook
