/*
 * Checks that a loop's running state survives being saved as text and restored into another
 * LoopControl. The control variable's value is not carried over, and text of the wrong shape must
 * leave the loop untouched.
 */
#include <gtest/gtest.h>

#include "engine/execute_loops.h"
#include "source/loop_control.h"

namespace {

// A loop in the middle of `do i = 1 to 10 by 2 for 3`, on its second pass.
void MakeRunning(LoopControl& loop) {
    // The values agree with each other: i went 1, 3, so two of the three passes are used and
    // forCountdown is 3 - 2 = 1.
    loop.passCount = 2;
    loop.controlName = "I";
    loop.controlValue = "3";
    loop.toValue = "10";
    loop.byValue = "2";
    loop.forValue = "3";
    loop.forCountdown = 1;
    loop.repeatCountdown = -1;
}

TEST(LoopStateText, KeepsEveryRunningFieldButTheControlValue) {
    LoopControl running;
    MakeRunning(running);
    running.forever = 1;
    const Value text = LoopSaveStateText(running);

    LoopControl restored;
    // A marker that restoring must not overwrite, since the text leaves this field out.
    restored.controlValue = "untouched";
    LoopRestoreStateText(restored, text);
    EXPECT_EQ(restored.forever, 1);
    EXPECT_EQ(restored.passCount, 2);
    EXPECT_EQ(restored.forCountdown, 1);
    EXPECT_EQ(restored.repeatCountdown, -1);
    EXPECT_EQ(restored.controlName, "I");
    EXPECT_EQ(restored.toValue, "10");
    EXPECT_EQ(restored.byValue, "2");
    EXPECT_EQ(restored.forValue, "3");
    EXPECT_EQ(restored.controlValue, "untouched");
}

TEST(LoopStateText, EmptyLimitsSurviveTheRoundTrip) {
    LoopControl running;
    running.passCount = 5;
    running.repeatCountdown = 7;
    LoopControl restored;
    // Filled beforehand, so the test fails if restoring skips empty limits instead of clearing
    // them.
    restored.toValue = "stale";
    restored.forValue = "stale";
    LoopRestoreStateText(restored, LoopSaveStateText(running));
    EXPECT_EQ(restored.passCount, 5);
    EXPECT_EQ(restored.repeatCountdown, 7);
    EXPECT_TRUE(restored.toValue.empty());
    EXPECT_TRUE(restored.forValue.empty());
    EXPECT_TRUE(restored.controlName.empty());
}

TEST(LoopStateText, TextOfAnotherShapeChangesNothing) {
    LoopControl loop;
    MakeRunning(loop);
    // Some of these start with plausible numbers, so a restore that assigned fields while still
    // reading would change passCount or toValue.
    for (const char* text : {"", "0 1 -1 10 2 3", "x y z", "0 1 -1 99:abc"}) {
        LoopRestoreStateText(loop, Value(text));
        EXPECT_EQ(loop.passCount, 2) << text;
        EXPECT_EQ(loop.toValue, "10") << text;
    }
}

}  // namespace
