// The GitHub page when a server ignores GitHub's limit on a pull request's title (256
// characters): one open pull request whose title is a single line of a million characters,
// beside one of an ordinary title. The page presented, rendered in its frame, laid out and drawn
// once, as when the snapshot first arrives.

#include "gui/design/PageFrame.h"
#include "gui/pages/github/GitHubPagePresenter.h"
#include "gui/pages/github/GitHubPageView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace github_page_bench {

constexpr double kNow = 1'797'262'200;

GitHubPagePresenter::State stateWithTitle(std::size_t titleLength) {
    GitHubSnapshot snapshot{Repository("acme/web"), {}, {}, {}, {}, dateFromUnixSeconds(kNow), {}};
    for (int index = 0; index < 2; ++index) {
        PullRequest pull;
        pull.id = index + 1;
        pull.number = index + 1;
        pull.title = index == 0 ? std::string(titleLength, 'x') : "Fix the build";
        pull.htmlURL = "https://github.com/acme/web/pull/" + std::to_string(index + 1);
        pull.user.login = "octo";
        pull.head.ref = "feature/" + std::to_string(index);
        snapshot.pullRequests.push_back(std::move(pull));
    }
    GitHubPagePresenter::State state;
    state.repository = "acme/web";
    state.snapshot = std::move(snapshot);
    state.now = dateFromUnixSeconds(kNow);
    state.locale = "en_US";
    return state;
}

// The page as the presenter gives it (`bounded`), or with the whole title in the row, as a page
// that showed provider text unbounded would draw it.
void firstPaint(benchmark::State& state, bool bounded) {
    const GitHubPagePresenter::State pageState = stateWithTitle(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        PageFrame frame;
        frame.setAttribute(Qt::WA_DontShowOnScreen);
        auto* view = new GitHubPageView({}, {});
        GitHubPagePresenter::View page = GitHubPagePresenter::present(pageState);
        if (!bounded)
            page.openPulls.at(0).title = pageState.snapshot->pullRequests[0].title;
        view->render(page, CommitMapPresenter::View{});
        frame.setContent(view);
        frame.resize(760, 520);
        frame.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.grab());
    }
}
void BM_GitHubPageFirstPaintWithALongTitle(benchmark::State& state) {
    firstPaint(state, true);
}
BENCHMARK(BM_GitHubPageFirstPaintWithALongTitle)->Arg(256)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_GitHubPageFirstPaintWithTheWholeTitle(benchmark::State& state) {
    firstPaint(state, false);
}
BENCHMARK(BM_GitHubPageFirstPaintWithTheWholeTitle)->Arg(256)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace github_page_bench
} // namespace quillbrook
