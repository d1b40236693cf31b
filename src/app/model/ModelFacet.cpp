/*
 * Turns the fields the model publishes and the settings that are assigned into a facet's single
 * changed signal. Calls to watch share one table and one connection to the model, while each
 * watchSettings call makes a connection with its own list.
 */
#include "app/model/ModelFacet.h"

#include "app/model/ModelCore.h"

#include <algorithm>

namespace quillbrook {

ModelFacet::ModelFacet(ModelCore& model, QObject* parent) : QObject(parent), m_model(model) {}

void ModelFacet::watch(std::initializer_list<int> fields) {
    // Taken before the loop fills the table. Later calls only add fields, since a second
    // connection would emit changed twice for one assignment.
    const bool first = m_watched.empty();
    for (const int field : fields) {
        // A negative value would turn into a huge index when cast.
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
        // Fields above the highest watched one have no entry in the table, hence the range check
        // before the lookup.
        if (index < m_watched.size() && m_watched[index])
            Q_EMIT changed();
    });
}

void ModelFacet::watchSettings(std::initializer_list<SettingField> fields) {
    // Copied because the initializer list's array ends with the call, while the connection lives
    // on.
    std::vector<SettingField> watched(fields);
    connect(&m_model.settings(), &SettingsFacet::settingChanged, this, [this, watched](SettingField field) {
        if (std::find(watched.begin(), watched.end(), field) != watched.end())
            Q_EMIT changed();
    });
}

} // namespace quillbrook
