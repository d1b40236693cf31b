#include "core/text/TextKey.h"

#include "core/text/AppStrings.h"

namespace quillbrook {

bool TextKey::operator==(const TextKey& other) const {
    if (key != other.key || arguments.size() != other.arguments.size())
        return false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i].value() != other.arguments[i].value())
            return false;
    return true;
}

bool ShownText::empty() const {
    if (const auto* text = plainText())
        return text->empty();
    return textKey()->key.empty();
}

bool ShownText::operator==(const ShownText& other) const {
    return m_value == other.m_value;
}

std::string resolve(const TextKey& text, std::optional<std::string_view> language) {
    if (text.arguments.empty())
        return AppStrings::text(text.key, language);
    return AppStrings::format(text.key, text.arguments, language);
}

std::string resolve(const ShownText& text, std::optional<std::string_view> language) {
    if (const auto* key = text.textKey())
        return resolve(*key, language);
    return *text.plainText();
}

} // namespace quillbrook
