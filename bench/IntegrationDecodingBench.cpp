#include "core/integrations/ResendEmail.h"
#include "core/integrations/ResendSnapshot.h"
#include "core/integrations/SentryIssue.h"
#include "core/integrations/SentrySnapshot.h"

#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace {

// A full page of the Resend e-mail list: the 100 e-mails the client asks for.
std::string resendEmailPage() {
    static const char* const kEvents[] = {"delivered", "opened", "bounced", "queued", "complained"};
    std::string body = R"({"object":"list","has_more":false,"data":[)";
    for (int i = 0; i < 100; ++i) {
        if (i > 0)
            body += ',';
        body += R"({"object":"email","id":"4ef9a417-02e9-4d39-ad75-)" + std::to_string(100000000000 + i) +
                R"(","to":["someone@example.com"],"from":"Acme <onboarding@example.com>",)"
                R"("created_at":"2024-05-02 17:01:42.674981+00","subject":"Your receipt #)" +
                std::to_string(i) + R"(","last_event":")" + kEvents[i % 5] + R"("})";
    }
    return body + "]}";
}

// The 20 issues the Sentry client asks for, with the fields Sentry sends beside the ones we read.
std::string sentryIssuePage() {
    std::string body = "[";
    for (int i = 0; i < 20; ++i) {
        if (i > 0)
            body += ',';
        body +=
            R"({"id":")" + std::to_string(4505237000 + i) + R"(","shortId":"CHECKOUT-)" + std::to_string(i) +
            R"(","title":"TypeError: Cannot read properties of undefined","culprit":"app/checkout",)"
            R"("level":"error","count":")" +
            std::to_string(i * 17) + R"(","userCount":)" + std::to_string(i) +
            R"(,"firstSeen":"2024-05-01T09:12:44Z","lastSeen":"2024-05-02T17:05:31.123000Z",)"
            R"("permalink":"https://acme.sentry.io/issues/)" +
            std::to_string(i) +
            R"(/",)"
            R"("stats":{"24h":[[1714608000,12],[1714611600,3]]},"metadata":{"title":"x"},"status":"unresolved"})";
    }
    return body + "]";
}

void BM_ResendEmailPageToSnapshot(benchmark::State& state) {
    const std::string body = resendEmailPage();
    for (auto _ : state) {
        const ResendSnapshot snapshot(ResendEmail::decodePage(body), {}, currentDate());
        benchmark::DoNotOptimize(snapshot.sampled);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ResendEmailPageToSnapshot);

void BM_SentryIssuePageToSnapshot(benchmark::State& state) {
    const std::string body = sentryIssuePage();
    for (auto _ : state) {
        const SentrySnapshot snapshot{SentryIssue::decodeList(body), currentDate()};
        benchmark::DoNotOptimize(snapshot.eventsLast24h());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_SentryIssuePageToSnapshot);

} // namespace
} // namespace quillbrook
