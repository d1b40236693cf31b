#include "core/integrations/AgentMetricsClient.h"
#include "core/integrations/GitLabClient.h"
#include "core/transport/HttpSession.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace quillbrook {
namespace {

// Answers every request with the body the URL's last path piece asks for, without a network.
class ExtendedBenchSession : public HttpSession {
public:
    std::string mergeRequests;
    std::string pipelines;
    std::string reportPage;

    HttpResponse send(const HttpRequest& request, const CancellationToken&) override {
        const std::string& body = request.url.find("/merge_requests") != std::string::npos ? mergeRequests
                                  : request.url.find("/pipelines") != std::string::npos    ? pipelines
                                                                                           : reportPage;
        return HttpResponse{200, {}, body};
    }
};

// One full report page: 100 rows of 40 agents, two models each, as the usage report sends them.
std::string fullReportPage() {
    std::string body = R"({"data":[)";
    for (int i = 0; i < 100; ++i) {
        if (i > 0)
            body += ',';
        body +=
            R"({"date":"2026-12-13T00:00:00Z","actor":{"type":"user_actor","email_address":"dev)" +
            std::to_string(i % 40) +
            R"(@acme.dev"},"organization_id":"8a7b6c5d","customer_type":"api","terminal_type":"vscode",)"
            R"("core_metrics":{"num_sessions":3,"lines_of_code":{"added":120,"removed":40},)"
            R"("commits_by_claude_code":2,"pull_requests_by_claude_code":1},"tool_actions":{},)"
            R"("model_breakdown":[{"model":"claude-sonnet-4-5","tokens":{"input":18000,"output":4100,)"
            R"("cache_read":90000,"cache_creation":6000},"estimated_cost":{"currency":"USD","amount":31.5}},)"
            R"({"model":"claude-haiku-4-5","tokens":{"input":2200,"output":310,"cache_read":0,)"
            R"("cache_creation":0},"estimated_cost":{"currency":"USD","amount":0.7}}]})";
    }
    return body + R"(],"has_more":false,"next_page":null})";
}

std::string mergeRequestList() {
    std::string body = "[";
    for (int i = 0; i < 20; ++i) {
        if (i > 0)
            body += ',';
        body +=
            R"({"id":)" + std::to_string(284715632 + i) + R"(,"iid":)" + std::to_string(i) +
            R"(,"project_id":51234567,"title":"Add webhook retries with jitter","description":"Retries.",)"
            R"("state":"opened","created_at":"2026-12-10T09:14:22.118Z","target_branch":"main",)"
            R"("source_branch":"feature/x)" +
            std::to_string(i) +
            R"(","author":{"id":1,"username":"mara","name":"Mara","web_url":"https://gitlab.com/mara"},)"
            R"("labels":["backend"],"draft":false,"work_in_progress":false,"merge_status":"can_be_merged",)"
            R"("references":{"short":"!1","relative":"!1","full":"acme/api!1"},)"
            R"("web_url":"https://gitlab.com/acme/api/-/merge_requests/)" +
            std::to_string(i) + R"("})";
    }
    return body + "]";
}

std::string pipelineList() {
    std::string body = "[";
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            body += ',';
        body +=
            R"({"id":)" + std::to_string(1587334021 + i) +
            R"(,"iid":912,"project_id":51234567,"sha":"8f2c1e0b9d4a7e6f","ref":"main","status":"success",)"
            R"("source":"push","created_at":"2026-12-13T17:03:10.221Z","updated_at":"2026-12-13T17:11:48.090Z",)"
            R"("web_url":"https://gitlab.com/acme/api/-/pipelines/)" +
            std::to_string(i) + R"("})";
    }
    return body + "]";
}

// A whole week of the Claude Code usage report at 100 rows a day: seven requests through the
// transport, decoding and the per-agent sums.
void BM_ClaudeCodeWeekOfFullPages(benchmark::State& state) {
    auto session = std::make_shared<ExtendedBenchSession>();
    session->reportPage = fullReportPage();
    const AgentMetricsClient client(session);
    const Date end = currentDate();
    for (auto _ : state) {
        const AgentMetricsSnapshot snapshot = client.loadClaudeCode("sk-ant-admin01-benchmarkkey000", end);
        benchmark::DoNotOptimize(snapshot.totalTokens());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 7 * session->reportPage.size()));
}
BENCHMARK(BM_ClaudeCodeWeekOfFullPages);

// One GitLab read: 20 merge requests and 10 pipelines.
void BM_GitLabFetch(benchmark::State& state) {
    auto session = std::make_shared<ExtendedBenchSession>();
    session->mergeRequests = mergeRequestList();
    session->pipelines = pipelineList();
    const GitLabClient client(session);
    for (auto _ : state) {
        const GitLabSnapshot snapshot = client.fetch("acme/api", "glpat-benchmarktoken0000");
        benchmark::DoNotOptimize(snapshot.mergeRequests.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(
        state.iterations() * (session->mergeRequests.size() + session->pipelines.size())));
}
BENCHMARK(BM_GitLabFetch);

} // namespace
} // namespace quillbrook
