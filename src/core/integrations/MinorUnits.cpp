#include "core/integrations/MinorUnits.h"

#include "core/integrations/IntegrationError.h"

namespace quillbrook {

std::int64_t addMinorUnits(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw IntegrationError(IntegrationError::Kind::overflow);
    return sum;
}

} // namespace quillbrook
