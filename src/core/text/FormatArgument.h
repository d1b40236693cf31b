#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace quillbrook {

// One value for a placeholder of a formatted text: a text ("%@"), a whole number ("%lld", "%d")
// or a number ("%f"). Whole numbers of any integer type are held as 64-bit signed integers;
// unsigned values beyond that range are held as its largest value.
class FormatArgument {
public:
    using Value = std::variant<std::string, std::int64_t, double>;

    FormatArgument(std::string text) : m_value(std::move(text)) {}
    FormatArgument(std::string_view text) : m_value(std::string(text)) {}
    FormatArgument(const char* text) : m_value(std::string(text)) {}

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArgument(T number)
        : m_value(wholeNumber(number)) {}

    template <std::floating_point T> FormatArgument(T number) : m_value(static_cast<double>(number)) {}

    const Value& value() const { return m_value; }

private:
    template <std::integral T> static std::int64_t wholeNumber(T number) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (number > static_cast<T>(std::numeric_limits<std::int64_t>::max()))
                return std::numeric_limits<std::int64_t>::max();
        }
        return static_cast<std::int64_t>(number);
    }

    Value m_value;
};

} // namespace quillbrook
