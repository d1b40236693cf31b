#include "app/model/ModelFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

ModelFacet::ModelFacet(ModelCore& model, QObject* parent) : QObject(parent), m_model(model) {}

void ModelFacet::watch(std::initializer_list<int> fields) {
    const bool first = m_watched.empty();
    for (const int field : fields) {
        if (field < 0)
            continue;
        if (static_cast<std::size_t>(field) >= m_watched.size())
            m_watched.resize(static_cast<std::size_t>(field) + 1, false);
        m_watched[static_cast<std::size_t>(field)] = true;
    }
    if (!first)
        return;
    connect(&m_model, &ModelCore::published, this, [this](ModelCore::Field field) {
        const auto index = static_cast<std::size_t>(field);
        if (index < m_watched.size() && m_watched[index])
            Q_EMIT changed();
    });
}

} // namespace quillbrook
