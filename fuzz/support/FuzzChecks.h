#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Date.h"
#include "core/github/GitHubError.h"
#include "core/integrations/IntegrationError.h"
#include "core/json/StrictJson.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/TransportError.h"
#include "core/vercel/VercelError.h"
#include "core/workspace/WorkspaceError.h"

#include <exception>
#include <string_view>

namespace quillbrook::fuzz {

// The fixed present moment of every target, so a run can be replayed: 2024-05-01T12:00:00Z.
inline Date fuzzNow() { return dateFromUnixSeconds(1714564800.0); }

// Reports a broken property of the code under test and aborts, so libFuzzer keeps the input.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});

// Aborts through fail() unless `condition` holds.
inline void check(bool condition, std::string_view what) {
    if (!condition)
        fail(what);
}

// Runs `operation` and lets through only the errors the core documents for what it reads:
// decoding, provider, integration, transport, pause, cancellation and workspace errors. Any
// other exception (a JSON library error, std::out_of_range, …) escaping is a fault.
template <class Operation>
void expectDocumentedErrors(Operation&& operation) {
    try {
        operation();
    } catch (const DecodingError&) {
    } catch (const IntegrationError&) {
    } catch (const GitHubError&) {
    } catch (const VercelError&) {
    } catch (const TransportError&) {
    } catch (const ProviderCooldown&) {
    } catch (const CancelledError&) {
    } catch (const WorkspaceError&) {
    } catch (const std::exception& error) {
        fail("an undocumented exception escaped", error.what());
    }
}

} // namespace quillbrook::fuzz
