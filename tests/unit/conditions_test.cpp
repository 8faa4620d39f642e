/*
 * Drives condition traps through an activation: a trap is armed with a state, a label and a mode,
 * then asked with TakeTrap, which answers a label, an empty text or no text and may change the
 * trap on the way. A signal trap goes to OFF when it is consumed, while a call trap goes to
 * DELAYED and queues later arrivals. Since a take can change what the next one answers, the order
 * of the calls within a test is part of what it checks. The rest covers condition names, copying
 * and saving of traps, the argument checker's view and the session's current condition.
 */
#include "engine/conditions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "activation_test_support.h"
#include "engine/session.h"
#include "values/arguments.h"

namespace {

TEST(ConditionNames, NumbersAndNamesMapBothWays) {
    const struct {
        int number;
        const char* name;
    } names[] = {{0, "ERROR"},          {1, "FAILURE"},        {2, "HALT"},      {3, "NOVALUE"},
                 {4, "NOTREADY"},       {5, "OBJECTION"},      {6, "OBJECTION"}, {7, "SYNTAX"},
                 {8, "ConditionName?"}, {-1, "ConditionName?"}};
    for (const auto& n : names) EXPECT_STREQ(ConditionName(n.number), n.name) << n.number;
    EXPECT_EQ(ConditionIndex("syntax"), 7);
    // Numbers 5 and 6 share this name, and the way back from the name answers the lower one. Upper
    // and lower case do not matter, but the whole name must match, so HALTED is not taken for
    // HALT.
    EXPECT_EQ(ConditionIndex("Objection"), 5);
    EXPECT_EQ(ConditionIndex("notReady"), 4);
    EXPECT_EQ(ConditionIndex("HALTED"), -1);
    EXPECT_EQ(ConditionIndex(""), -1);
    EXPECT_STREQ(TrapStateName(2), "DELAYED");
    EXPECT_STREQ(TrapStateName(4), "ConditionState?");
}

using TrapTest = ActivationFixture;

// CALL ON / SIGNAL ON as the trap setup does it: state ON, then the label and mode.
void ArmTrap(ActivationContext& a, int condition, const char* label, int mode) {
    a.SetTrapState(condition, kTrapOn);
    // Labels come back in upper case, "oops" as OOPS, and an empty label stands for the name of
    // the condition.
    a.GetTrap(condition)->TurnOn(Value(label), mode);
}

// The text is optional because a missing text and an empty one are different answers: a SYNTAX
// trap that was never set gives none, an ERROR trap that was never set gives "".
struct Answer {
    std::optional<Value> text;
    bool byCallOn;
};

// TakeTrap reports the mode through its reference argument, so the answer is a copy of both
// results at the time of the call. With `consume` false a signal trap is only asked and stays on.
Answer Take(ActivationContext& a, int condition, bool consume) {
    Answer answer{};
    answer.text = a.TakeTrap(condition, answer.byCallOn, consume);
    return answer;
}

TEST_F(TrapTest, TrapsThatWereNeverSetAnswerByCondition) {
    TestActivation program("PROG", true);
    Answer halt = Take(program, kConditionHalt, true);
    ASSERT_TRUE(halt.text);
    EXPECT_EQ(*halt.text, "HALT");  // HALT always answers a label
    EXPECT_FALSE(halt.byCallOn);
    Answer error = Take(program, kConditionError, true);
    ASSERT_TRUE(error.text);
    EXPECT_EQ(*error.text, "");
    EXPECT_FALSE(Take(program, kConditionSyntax, true).text);  // the error report
    // Numbers past the last condition, 7, are answered as a trap that is off and has no label.
    EXPECT_FALSE(program.IsTrapOn(8));
    EXPECT_EQ(program.TrapState(9), kTrapOff);
    EXPECT_EQ(program.TrapLabel(7), "SYNTAX");
    EXPECT_EQ(program.TrapLabel(8), "");
}

TEST_F(TrapTest, SignalOnIsConsumedOnlyByTheHandler) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionError, "oops", kTrapSignalOn);
    Answer asked = Take(program, kConditionError, false);
    EXPECT_EQ(*asked.text, "OOPS");
    EXPECT_TRUE(program.IsTrapOn(kConditionError));
    Answer taken = Take(program, kConditionError, true);
    EXPECT_EQ(*taken.text, "OOPS");
    EXPECT_FALSE(taken.byCallOn);
    // The state alone does not tell a consumed trap from one never set: both are OFF, yet the
    // consumed ERROR trap answers no text below, where one never set answers "".
    EXPECT_EQ(program.TrapState(kConditionError), kTrapOff);
    EXPECT_FALSE(Take(program, kConditionError, true).text);  // off, no longer taken
}

TEST_F(TrapTest, HaltAndSyntaxTrapsTurnOffWhenTaken) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionSyntax, "", kTrapSignalOn);
    Answer syntax = Take(program, kConditionSyntax, true);
    EXPECT_EQ(*syntax.text, "SYNTAX");
    EXPECT_EQ(program.TrapState(kConditionSyntax), kTrapOff);
    EXPECT_FALSE(Take(program, kConditionSyntax, true).text);

    // HALT differs from SYNTAX after it was taken: it still answers a label, but its default name
    // HALT in place of STOPPER.
    ArmTrap(program, kConditionHalt, "stopper", kTrapSignalOn);
    EXPECT_EQ(*Take(program, kConditionHalt, true).text, "STOPPER");
    // Taken once, the next HALT is taken as by a trap that was never set.
    Answer again = Take(program, kConditionHalt, true);
    EXPECT_EQ(*again.text, "HALT");
    EXPECT_FALSE(again.byCallOn);
}

TEST_F(TrapTest, SignalOffAndCallOffRestoreTheNeverSetBehaviour) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionSyntax, "handler", kTrapSignalOn);
    program.SetTrapState(kConditionSyntax, kTrapOff);  // SIGNAL OFF SYNTAX
    EXPECT_FALSE(Take(program, kConditionSyntax, true).text);

    ArmTrap(program, kConditionHalt, "handler", kTrapCallOn);
    program.SetTrapState(kConditionHalt, kTrapOff);  // CALL OFF HALT
    Answer halt = Take(program, kConditionHalt, true);
    EXPECT_EQ(*halt.text, "HALT");
    EXPECT_FALSE(halt.byCallOn);

    ArmTrap(program, kConditionError, "handler", kTrapCallOn);
    program.SetTrapState(kConditionError, kTrapOff);
    // An empty text, as from a trap never set; a consumed ERROR trap would have answered none.
    EXPECT_EQ(*Take(program, kConditionError, true).text, "");
}

TEST_F(TrapTest, CallOnIsDelayedWhileItsHandlerRunsAndQueuesArrivals) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionError, "", kTrapCallOn);
    // A call trap becomes DELAYED by the take itself, even with `consume` false, unlike a signal
    // trap, which such a call leaves on.
    Answer first = Take(program, kConditionError, false);
    EXPECT_EQ(*first.text, "ERROR");
    EXPECT_TRUE(first.byCallOn);
    EXPECT_EQ(program.TrapState(kConditionError), kTrapDelayed);

    // During the delay the arrival goes to the queue. The empty text says there is no label to go
    // to now, and the call flag stays true.
    Answer second = Take(program, kConditionError, false);
    EXPECT_EQ(*second.text, "");
    EXPECT_TRUE(second.byCallOn);
    ASSERT_EQ(program.GetTrap(kConditionError)->pending.size(), 1u);

    program.GetTrap(kConditionError)->label = "";
    // Setting the state to ON leaves nothing pending, so a queued condition that is still wanted
    // must be fetched before this call.
    program.SetTrapState(kConditionError, kTrapOn);  // the handler returned
    EXPECT_EQ(program.TrapLabel(kConditionError), "ERROR");
    EXPECT_FALSE(program.HasPendingConditions(kConditionError));
    EXPECT_TRUE(program.IsTrapOn(kConditionError));
}

TEST_F(TrapTest, QueuedConditionsComeBackOldestFirstEachOnce) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionNotready, "first", kTrapCallOn);
    Take(program, kConditionNotready, false);  // the handler starts: DELAYED
    Take(program, kConditionNotready, false);  // queued with FIRST
    // Turning the trap on again in call mode keeps both the queue and the delay. The entry already
    // queued holds the label it arrived with, and only later arrivals get the new one.
    program.GetTrap(kConditionNotready)->TurnOn(Value("second"), kTrapCallOn);
    Take(program, kConditionNotready, false);  // queued with SECOND

    ConditionTrap next;
    ASSERT_TRUE(program.TakePendingCondition(kConditionNotready, next));
    EXPECT_EQ(next.LabelOrName(), "FIRST");
    // Fetching a queued condition does not end the delay; that takes a change of state.
    EXPECT_EQ(program.TrapState(kConditionNotready), kTrapDelayed);
    ASSERT_TRUE(program.TakePendingCondition(kConditionNotready, next));
    EXPECT_EQ(next.LabelOrName(), "SECOND");
    EXPECT_FALSE(program.TakePendingCondition(kConditionNotready, next));
    // A number outside the conditions answers false, just as an empty queue does.
    EXPECT_FALSE(program.TakePendingCondition(12, next));
}

TEST_F(TrapTest, ProgramObjectionUsesTheObjectionTrap) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionObjection, "obj", kTrapSignalOn);
    EXPECT_TRUE(program.IsTrapOn(kConditionProgramObjection));
    // These compare addresses: 6 has no trap of its own but shares that of 5, so arming either
    // arms both. A number out of range such as 42 gets the SYNTAX trap, although IsTrapOn(8) above
    // answers false.
    EXPECT_EQ(program.GetTrap(6), program.GetTrap(5));
    EXPECT_EQ(program.GetTrap(42), program.GetTrap(7));
}

TEST_F(TrapTest, TheArgumentCheckerAsksTheCurrentActivationsObjectionTrap) {
    {
        TestActivation program("PROG", true);
        EXPECT_FALSE(IsObjectionTrapOn());
        ArmTrap(program, kConditionObjection, "obj", kTrapSignalOn);
        EXPECT_TRUE(IsObjectionTrapOn());
        program.SetTrapState(kConditionObjection, kTrapOff);
        EXPECT_FALSE(IsObjectionTrapOn());
        // Either mode counts for the checker, which asks only whether the trap is on.
        ArmTrap(program, kConditionObjection, "obj", kTrapCallOn);
        EXPECT_TRUE(IsObjectionTrapOn());
    }
    // The block has ended the activation, so its trap, still on at that point, must no longer be
    // seen.
    EXPECT_FALSE(IsObjectionTrapOn());
}

TEST_F(TrapTest, SignalOnDropsTheQueueAndCopiesKeepTheirOwn) {
    ConditionTrap trap(kConditionError);
    trap.mode = kTrapCallOn;
    trap.state = kTrapDelayed;
    bool byCallOn = false;
    trap.Take(byCallOn, false);
    ASSERT_EQ(trap.pending.size(), 1u);

    // Queue entries are traps themselves, so a copy that took the queue along would nest queues
    // within queues. The copy gets the state but starts with an empty queue.
    ConditionTrap copy(trap);
    EXPECT_TRUE(copy.pending.empty());
    EXPECT_EQ(copy.state, kTrapDelayed);

    ConditionTrap target(kConditionFailure);
    target.pending.push_back(ConditionTrap(kConditionFailure));
    target = trap;
    EXPECT_EQ(target.condition, kConditionError);
    EXPECT_EQ(target.pending.size(), 1u);  // assignment leaves the target's queue alone
    // Both queues held one entry, so the size alone proves nothing; the condition FAILURE shows
    // that it is the target's own.
    EXPECT_EQ(target.pending[0].condition, kConditionFailure);

    // Signal mode empties the queue, where turning on in call mode keeps it.
    trap.TurnOn(Value("x"), kTrapSignalOn);
    EXPECT_TRUE(trap.pending.empty());
}

TEST_F(TrapTest, SavedTrapsComeBackAfterTheDebuggerText) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionError, "keep", kTrapSignalOn);
    // True saves the traps and false puts them back.
    program.SaveOrRestoreTraps(true);
    ArmTrap(program, kConditionError, "changed", kTrapCallOn);
    // This trap was off when the traps were saved, so the restore has to turn it off again as well
    // as bring back the changed one.
    program.SetTrapState(kConditionSyntax, kTrapOn);
    program.SaveOrRestoreTraps(false);
    EXPECT_EQ(program.TrapLabel(kConditionError), "KEEP");
    EXPECT_EQ(program.GetTrap(kConditionError)->mode, kTrapSignalOn);
    EXPECT_EQ(program.TrapState(kConditionSyntax), kTrapOff);
}

TEST_F(TrapTest, ConditionInfoBecomesTheSessionsCurrentCondition) {
    TestActivation program("PROG", true);
    ArmTrap(program, kConditionError, "", kTrapCallOn);
    // Constructing the object is what fills in the session's current condition; no further call is
    // made before the checks.
    ConditionInfo info(kConditionError, Value(""), Value("rc 3"), Value("CALL"), Value("PROG #4. x (none)"));
    EXPECT_EQ(Session->currentConditionNumber, 0);
    EXPECT_EQ(Session->currentConditionExtraText, "rc 3");
    EXPECT_EQ(Session->currentConditionInstruction, "CALL");
    EXPECT_EQ(Session->currentConditionDescription, "PROG #4. x (none)");
    Value state;
    EXPECT_EQ(info.StateText(state), "ON");
    Session->ClearCurrentCondition();
    // ERROR has the number 0, so zero cannot mean that there is no condition; 999 lies outside the
    // numbers in use.
    EXPECT_EQ(Session->currentConditionNumber, 999);
    EXPECT_EQ(Session->currentConditionExtraText, "");
}

}  // namespace
