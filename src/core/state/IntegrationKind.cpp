#include "core/state/IntegrationKind.h"

namespace quillbrook {
namespace integration_kind_detail {

#define QUILLBROOK_INTEGRATION_NAME(name) std::string_view(#name),
constexpr std::array<std::string_view, kIntegrationKindCount> kRawValues{
    QUILLBROOK_INTEGRATION_KINDS(QUILLBROOK_INTEGRATION_NAME)};
#undef QUILLBROOK_INTEGRATION_NAME

} // namespace integration_kind_detail

std::string_view rawValue(IntegrationKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kIntegrationKindCount ? integration_kind_detail::kRawValues[index]
                                         : std::string_view("linear");
}

std::optional<IntegrationKind> integrationKindFromRawValue(std::string_view text) {
    for (const IntegrationKind kind : kAllIntegrationKinds)
        if (rawValue(kind) == text)
            return kind;
    return std::nullopt;
}

} // namespace quillbrook
