#include "core/integrations/IntegrationData.h"

namespace quillbrook {

Date IntegrationData::fetchedAt() const {
    return std::visit([](const auto& snapshot) { return snapshot.fetchedAt; }, m_value);
}

} // namespace quillbrook
