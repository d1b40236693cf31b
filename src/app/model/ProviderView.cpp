/*
 * Merges three sources of change, the provider's channel, the model's workspace field and the
 * language setting, into the one `changed` signal that a page listens to.
 */
#include "app/model/ProviderView.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

ProviderView::ProviderView(ModelCore& model, ConnectedProvider provider, ProviderChannelState& channel,
                           QObject* parent)
    : QObject(parent), m_model(model), m_provider(provider), m_channel(channel) {
    connect(&m_channel, &ProviderChannelState::changed, this, [this] { Q_EMIT changed(); });
    connect(&m_model, &ModelCore::published, this, [this](ModelCore::Field field) {
        if (field == ModelCore::Field::workspace)
            Q_EMIT changed();
    });
    connect(&m_model.settings(), &SettingsFacet::settingChanged, this, [this](SettingField field) {
        if (field == SettingField::language)
            Q_EMIT changed();
    });
}

// Looks up the project selected at the moment of the call, so a project switch alone can change
// the answer.
bool ProviderView::disconnecting() const {
    return m_channel.disconnecting(m_model.workspace().selectedID());
}

} // namespace quillbrook
