#pragma once

namespace quillbrook {

class ProviderView;

// Which of its five states a provider page shows.
enum class ProviderPageState { notConnected, loading, error, empty, data };

// What decides a provider page's state, read from its provider view.
struct ProviderStatus {
    bool connected = false;
    bool loading = false;
    bool hasError = false;
    bool hasData = false;
    // The data holds nothing to list (no deployments, no issues, …).
    bool dataEmpty = false;
};

// The one rule every provider page takes its state from: not connected, then a read under way,
// then the last read's error, then no data or data with nothing in it, then the data.
class ProviderStatePresenter {
public:
    ProviderStatePresenter() = delete;

    static ProviderPageState pick(const ProviderStatus& status);
    // The status of a provider view; `dataEmpty` says whether its data lists nothing.
    static ProviderStatus read(const ProviderView& view, bool dataEmpty);
};

} // namespace quillbrook
