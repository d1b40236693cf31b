/*
 * Checks that several schedule() calls on one ChangeBurst lead to a single recompute once events
 * are processed, and that a schedule() followed by flush() adds exactly one more.
 */
#include "gui/pages/common/ChangeBurst.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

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
    QCoreApplication::processEvents();
    EXPECT_EQ(recomputes, 2);
}

} // namespace
} // namespace quillbrook
