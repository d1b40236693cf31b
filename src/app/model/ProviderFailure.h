#pragma once

#include <exception>
#include <string>

namespace quillbrook {

// What a failed provider refresh shows: the error's sentence and whether the user must act.
// `ProviderError` is the client's own error type (GitHubError, VercelError); any other failure
// (transport, pause, decoding) only asks the user to wait.
struct ProviderFailure {
    std::string text;
    bool requiresUserAction = false;
};

template <typename ProviderError> ProviderFailure describeProviderFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ProviderError& providerError) {
        return {providerError.what(), providerError.requiresUserAction()};
    } catch (const std::exception& other) {
        return {other.what(), false};
    } catch (...) {
        return {"Unknown error", false};
    }
}

} // namespace quillbrook
