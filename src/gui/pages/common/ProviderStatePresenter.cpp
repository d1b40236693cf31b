/*
 * Condenses a provider view into five flags in read() and turns them into a single page state in
 * pick().
 */
#include "gui/pages/common/ProviderStatePresenter.h"

#include "app/model/ProviderView.h"

namespace quillbrook {

ProviderPageState ProviderStatePresenter::pick(const ProviderStatus& status) {
    if (!status.connected)
        return ProviderPageState::notConnected;
    // Tested before the error, so a status with both flags set gives loading.
    if (status.loading)
        return ProviderPageState::loading;
    if (status.hasError)
        return ProviderPageState::error;
    if (!status.hasData || status.dataEmpty)
        return ProviderPageState::empty;
    return ProviderPageState::data;
}

ProviderStatus ProviderStatePresenter::read(const ProviderView& view, bool dataEmpty) {
    return {view.connected(), view.loading(), view.error().has_value(), view.hasData(), dataEmpty};
}

} // namespace quillbrook
