// The execute handlers whose effect is on the engine's state rather than on program output:
// trap setup, the ADDRESS pair, NUMERIC defaults, the SIGNAL target and the SELECT state.
#include "engine/execute_handlers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/activation.h"
#include "engine/conditions.h"
#include "engine/instruction_table.h"
#include "engine/session.h"
#include "source/clause.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

// A program activation over an empty clause vector, current for the test's length, and the
// session's ADDRESS pair as a fresh run has it.
class ExecuteHandlerTest : public ::testing::Test {
  protected:
    // An activation left current by an earlier test stops the setup here, before a new one is
    // created on top of it. Both names of the ADDRESS pair start as "system", so a test can tell
    // which of the two a handler has changed.
    void SetUp() override {
        ASSERT_EQ(CurrentActivation, nullptr);
        Session->addressEnvironment = Value("system");
        Session->previousAddressEnvironment = Value("system");
        program_ =
            new ProcedureActivation(ExternalProgramTag{}, Value("PROG"), &clauses_, &arguments_, false);
    }
    void TearDown() override {
        // Deleted here, while clauses_ and arguments_, whose addresses the activation was given,
        // still exist.
        delete program_;
        EXPECT_EQ(CurrentActivation, nullptr);
        // Fuzz goes back before digits, so that digits stays above fuzz at each step. One test
        // sets 20 digits and a fuzz of 12; restoring 9 digits first would put digits below fuzz.
        SetNumericFuzz(0);
        SetNumericDigits(9);
        SetNumericForm(0);
        Session->addressEnvironment = Value("system");
        Session->previousAddressEnvironment = Value("system");
    }

    // Sets only the kind and the option. A test fills in whatever else its handler reads, such as
    // the name, the condition or the state slot.
    static Clause Make(int kind, int option = kOptionNone) {
        Clause clause(0, kind);
        clause.option = option;
        return clause;
    }

    ClauseVector clauses_;
    ValueList arguments_;
    // Null until SetUp gets past its assertion. GoogleTest runs TearDown even after a failed
    // SetUp, and deleting null does nothing.
    ProcedureActivation* program_ = nullptr;
};

// The first four fields describe the clause to execute, and the last three the trap expected
// afterwards. The kind also picks the handler from InstructionTable.
struct TrapCase {
    int kind;
    int option;
    int condition;
    const char* secondName;
    int state;
    int mode;
    const char* label;
};

class TrapSetupTest : public ExecuteHandlerTest, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(TrapSetupTest, ArmsOrDisarmsTheConditionsTrap) {
    const TrapCase& c = GetParam();
    // Armed first, so that OFF has something to take away.
    program_->GetTrap(c.condition)->SetState(kTrapOn);
    // No row expects the label OLD, so a handler that leaves the former label in place fails in
    // the ON rows as well as the OFF rows. The CALL rows also show that the signal mode set here
    // is replaced.
    program_->GetTrap(c.condition)->TurnOn(Value("OLD"), kTrapSignalOn);
    Clause clause = Make(c.kind, c.option);
    clause.condition = c.condition;
    clause.secondName = Value(c.secondName);
    // Goes through the table instead of calling a handler by name, so the entries for CALL and
    // SIGNAL are tested too.
    EXPECT_TRUE(InstructionTable[c.kind].execute(*program_, clause));
    const ConditionTrap* trap = program_->GetTrap(c.condition);
    EXPECT_EQ(trap->state, c.state);
    EXPECT_EQ(trap->mode, c.mode);
    EXPECT_EQ(trap->label.view(), c.label);
}

// A given second name is stored in upper case, "handler" as "HANDLER". Without one the label stays
// empty; the trap setup does not put the condition's name there. OFF resets state, mode and label
// together.
INSTANTIATE_TEST_SUITE_P(
    Forms, TrapSetupTest,
    ::testing::Values(
        TrapCase{kKindCall, kOptionTrapOn, kConditionError, "", kTrapOn, kTrapCallOn, ""},
        TrapCase{kKindCall, kOptionTrapOn, kConditionError, "handler", kTrapOn, kTrapCallOn, "HANDLER"},
        TrapCase{kKindCall, kOptionTrapOff, kConditionHalt, "", kTrapOff, kTrapNotSet, ""},
        TrapCase{kKindSignal, kOptionTrapOn, kConditionSyntax, "", kTrapOn, kTrapSignalOn, ""},
        TrapCase{kKindSignal, kOptionTrapOn, kConditionProgramObjection, "obj", kTrapOn, kTrapSignalOn,
                 "OBJ"},
        TrapCase{kKindSignal, kOptionTrapOff, kConditionNovalue, "", kTrapOff, kTrapNotSet, ""}));

// The pair goes from system/system to CMD/system, and then plain ADDRESS swaps it to system/CMD.
// The given name is put in upper case, while the swap moves both names as they stand, which is why
// "system" stays in lower case.
TEST_F(ExecuteHandlerTest, AddressRemembersThePreviousEnvironmentAndPlainAddressSwaps) {
    Clause named = Make(kKindAddress);
    named.name = Value("cmd");
    ExecuteAddress(*program_, named);
    EXPECT_EQ(Session->addressEnvironment.view(), "CMD");
    EXPECT_EQ(Session->previousAddressEnvironment.view(), "system");
    EXPECT_EQ(named.result.view(), "CMD");

    Clause plain = Make(kKindAddress);
    ExecuteAddress(*program_, plain);
    EXPECT_EQ(Session->addressEnvironment.view(), "system");
    EXPECT_EQ(Session->previousAddressEnvironment.view(), "CMD");
    EXPECT_EQ(plain.result.view(), "system");
}

TEST_F(ExecuteHandlerTest, AddressRefusesAnUnsupportedEnvironmentAndKeepsThePair) {
    Clause clause = Make(kKindAddress);
    clause.name = Value("bash");
    try {
        ExecuteAddress(*program_, clause);
        FAIL() << "no error";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        EXPECT_EQ(e.errorNumber, 49);
        EXPECT_EQ(e.text.view(), "Unsupported environment: BASH");
    }
    // The refusal has to come before the current environment is replaced. The message shows BASH,
    // so the name is already in upper case when it is refused.
    EXPECT_EQ(Session->addressEnvironment.view(), "system");
}

TEST_F(ExecuteHandlerTest, NumericWithoutValueRestoresTheDefaults) {
    SetNumericDigits(20);
    SetNumericFuzz(3);
    SetNumericForm(1);
    // All three settings start away from their defaults, so each clause has something to restore.
    // The fuzz of 3 is below the default 9 digits; the next test covers a fuzz that is not.
    Clause fuzz = Make(kKindNumeric, kOptionNumericFuzz);
    ExecuteNumeric(*program_, fuzz);
    Clause digits = Make(kKindNumeric, kOptionNumericDigits);
    ExecuteNumeric(*program_, digits);
    Clause form = Make(kKindNumeric, kOptionNumericForm);
    ExecuteNumeric(*program_, form);
    EXPECT_EQ(GetNumericDigits(), 9);
    EXPECT_EQ(GetNumericFuzz(), 0);
    EXPECT_EQ(GetNumericForm(), 0);
    // The restored digits must show in the activation's own field as well as through
    // GetNumericDigits.
    EXPECT_EQ(program_->numericDigits, 9);
    EXPECT_TRUE(digits.result.IsNil());

    Clause engineering = Make(kKindNumeric, kOptionNumericFormEngineering);
    ExecuteNumeric(*program_, engineering);
    EXPECT_EQ(GetNumericForm(), 1);
}

// The default of 9 digits is checked against the current fuzz like any other value: 9 is not above
// 12, so the clause raises error 26 and the 20 digits stay in force.
TEST_F(ExecuteHandlerTest, DefaultDigitsAtOrBelowFuzzIsError26) {
    SetNumericDigits(20);
    SetNumericFuzz(12);
    Clause digits = Make(kKindNumeric, kOptionNumericDigits);
    try {
        ExecuteNumeric(*program_, digits);
        FAIL() << "no error";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, 26);
        EXPECT_TRUE(e.text.empty());
    }
    EXPECT_EQ(GetNumericDigits(), 20);
}

// The handler does not jump by itself. It stores the label on the activation as pending and sets
// SIGL to the activation's current line, here 17.
TEST_F(ExecuteHandlerTest, SignalToANamedLabelSetsSiglAndLeavesTheJumpPending) {
    program_->currentLine = 17;
    Clause clause = Make(kKindSignal);
    clause.name = Value("THERE");
    EXPECT_TRUE(ExecuteSignal(*program_, clause));
    EXPECT_EQ(program_->PendingSignalLabel().view(), "THERE");
    EXPECT_EQ(clause.result.view(), "THERE");
    Value sigl;
    program_->FetchVariable(sigl, Value("SIGL"));
    EXPECT_EQ(sigl.view(), "17");
}

TEST_F(ExecuteHandlerTest, TraceWhileInteractiveIsIgnoredOutsideTheDebugger) {
    program_->SetInteractiveTrace(true);
    program_->SetTraceLetter('R');
    Clause clause = Make(kKindTrace);
    clause.name = Value("O");
    EXPECT_TRUE(ExecuteTrace(*program_, clause));
    EXPECT_EQ(program_->TraceLetter(), 'R');
    EXPECT_EQ(program_->InteractiveTrace(), 1);
    EXPECT_TRUE(clause.result.IsNil());
    program_->SetInteractiveTrace(false);
}

// One Clause object is executed by two activations, as in a recursive routine. The open state must
// therefore be kept per activation and not in the clause: opening it in one must not show in the
// other, and closing it in the routine must leave the program's SELECT open.
TEST_F(ExecuteHandlerTest, SelectStateBelongsToTheActivationThatRanTheSelect) {
    Clause select = Make(kKindSelect);
    select.number = 3;
    select.stateSlot = 1;
    ExecuteSelect(*program_, select);
    EXPECT_TRUE(program_->IsSelectOpen(select));
    {
        ProcedureActivation routine(ExternalProgramTag{}, Value("SUB"), &clauses_, &arguments_, false);
        EXPECT_FALSE(routine.IsSelectOpen(select));
        ExecuteSelect(routine, select);
        EXPECT_TRUE(routine.IsSelectOpen(select));
        routine.CloseSelect(select);
        EXPECT_FALSE(routine.IsSelectOpen(select));
    }
    EXPECT_TRUE(program_->IsSelectOpen(select));
    program_->CloseSelect(select);
    EXPECT_FALSE(program_->IsSelectOpen(select));
}

}  // namespace
