#include "core/integrations/DailyMRR.h"

#include "core/integrations/UtcDays.h"

namespace quillbrook {

std::string DailyMRR::id() const {
    return dayEntryId(currency, day);
}

} // namespace quillbrook
