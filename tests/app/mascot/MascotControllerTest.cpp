/*
 * Drives the mascot's announcement queue and its mood reactions in virtual time. The manual
 * scheduler is both the timer source and the clock, so `advance` runs due work and moves the time
 * that poses are computed from, without any real waiting. Announced lines are drained one slot at
 * a time; a reaction sets a mood at once and later hands over to the standing mood.
 */
#include "app/mascot/MascotController.h"
#include "support/ManualScheduler.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

class MascotControllerTest : public ::testing::Test {
protected:
    test::ManualScheduler scheduler;
    // Declared after `scheduler` because it is built from it and its clock reads it.
    MascotController mascot{scheduler, [this] { return scheduler.now(); }};

    bool wavingAfter(double seconds) const { return mascot.pose(scheduler.now() + Seconds(seconds)).waving; }
};

TEST_F(MascotControllerTest, StartsAtRestWithoutWaving) {
    const MascotPose pose = mascot.pose(scheduler.now());
    EXPECT_EQ(pose.x, 0);
    EXPECT_FALSE(pose.waving);
    EXPECT_FALSE(mascot.reactionPending());
}

TEST_F(MascotControllerTest, EmptyLinesAreDroppedAndEachLineGetsASlot) {
    mascot.announce({"Deploy ready", "", "CI failed"});
    EXPECT_EQ(mascot.queuedLines(), 2u);
    EXPECT_FALSE(wavingAfter(0)); // the drain starts on a later turn
    scheduler.advance(0);
    EXPECT_TRUE(wavingAfter(0));
    EXPECT_TRUE(wavingAfter(2.39));
    EXPECT_FALSE(wavingAfter(2.4)); // exactly at waveUntil: not waving
    // 6.39 + 0.01 reaches 6.4 seconds, a slot of 6 and its gap of 0.4, after which the second line
    // waves.
    scheduler.advance(6.39);
    EXPECT_FALSE(wavingAfter(0));
    scheduler.advance(0.01);
    EXPECT_TRUE(wavingAfter(0));
    scheduler.advance(6.4);
    EXPECT_FALSE(mascot.announcing());
}

TEST_F(MascotControllerTest, KeepsTheNewestSixLinesAndOneDrain) {
    mascot.announce({"1", "2", "3", "4"});
    mascot.announce({"5", "6", "7", "8"});
    EXPECT_EQ(mascot.queuedLines(), 6u);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    int slots = 0;
    scheduler.advance(0);
    // The bound of 20 ends the loop if the drain never finishes, so the test fails instead of
    // hanging.
    while (mascot.announcing() && slots < 20) {
        ++slots;
        scheduler.advance(6.4);
    }
    EXPECT_EQ(slots, 6);
}

TEST_F(MascotControllerTest, LineAnnouncedDuringTheGapJoinsTheRunningDrain) {
    mascot.announce({"first"});
    scheduler.advance(6.2); // inside the 0.4 s gap after the slot
    mascot.announce({"second"});
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.advance(0.2);
    EXPECT_TRUE(wavingAfter(0));
}

TEST_F(MascotControllerTest, ReactionShowsToneThenStandingMood) {
    mascot.react(Headline::Tone::success, MascotMood::sad);
    EXPECT_EQ(mascot.mood(), MascotMood::excited);
    EXPECT_TRUE(mascot.reactionPending());
    scheduler.advance(7);
    EXPECT_EQ(mascot.mood(), MascotMood::sad);
    // Once its time has run out the reaction no longer owns the mood.
    EXPECT_FALSE(mascot.reactionPending());
}

TEST_F(MascotControllerTest, NewerReactionCancelsTheOlder) {
    mascot.react(Headline::Tone::success, MascotMood::happy);
    scheduler.advance(3);
    mascot.react(Headline::Tone::failure, MascotMood::neutral);
    EXPECT_EQ(mascot.mood(), MascotMood::sad);
    // 3 + 4.5 = 7.5 seconds is past the first reaction's end at 7, while the second runs from 3 to
    // 10 and ends with the next 2.5.
    scheduler.advance(4.5);
    EXPECT_EQ(mascot.mood(), MascotMood::sad); // the first reaction never writes its standing mood
    scheduler.advance(2.5);
    EXPECT_EQ(mascot.mood(), MascotMood::neutral);
    mascot.react(Headline::Tone::progress, MascotMood::neutral);
    EXPECT_EQ(mascot.mood(), MascotMood::anxious);
}

} // namespace
} // namespace quillbrook
