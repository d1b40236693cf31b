#include "core/notes/TextStyle.h"

namespace quillbrook {

TextStyle TextStyle::fallback() {
    TextStyle style;
    style.foreground = TextColor::named(NamedColor::label);
    return style;
}

bool TextStyle::isValid() const {
    const bool familyFits =
        font == FontRole::family ? !family.empty() && family.size() <= kMaximumFamilyBytes : family.empty();
    return familyFits && pointSize >= kMinimumPointSize && pointSize <= kMaximumPointSize && weight >= 1 &&
           weight <= 1000 && (!foreground || foreground->isValid()) && (!background || background->isValid());
}

} // namespace quillbrook
