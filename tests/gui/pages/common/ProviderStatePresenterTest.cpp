/*
 * Checks how a provider's status flags are reduced to one page state, and how a burst of change
 * signals collapses into one recompute that waits for the event loop.
 */
#include "gui/pages/common/ProviderStatePresenter.h"
#include "gui/pages/common/ChangeBurst.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(ProviderStatePresenterTest, NotConnectedThenLoadingThenErrorThenEmptyThenData) {
    struct Case {
        ProviderStatus status;
        ProviderPageState state;
    };
    // Several flags are set at once to pin the precedence: the second row still has its third flag
    // set, which alone would give error, yet loading wins.
    const Case cases[] = {
        {{false, true, true, true, false}, ProviderPageState::notConnected},
        {{true, true, true, true, false}, ProviderPageState::loading},
        {{true, false, true, true, false}, ProviderPageState::error},
        {{true, false, false, false, false}, ProviderPageState::empty},
        {{true, false, false, true, true}, ProviderPageState::empty},
        {{true, false, false, true, false}, ProviderPageState::data},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProviderStatePresenter::pick(c.status), c.state);
}

TEST(ChangeBurstTest, ManySignalsInOneTurnRecomputeOnce) {
    int recomputes = 0;
    ChangeBurst burst([&recomputes] { ++recomputes; });
    burst.schedule();
    burst.schedule();
    burst.schedule();
    EXPECT_EQ(recomputes, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(recomputes, 1);
    burst.schedule();
    burst.flush();
    // The flush and this turn of the event loop together add one run, so the count goes from 1 to
    // 2, not 3.
    QCoreApplication::processEvents();
    EXPECT_EQ(recomputes, 2);
}

} // namespace
} // namespace quillbrook
