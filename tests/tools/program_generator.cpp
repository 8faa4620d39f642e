// Writes a random zav program for a seed, for differential runs of two builds of the interpreter
// (tests/tools/differential):
//     program_generator SEED
// The same seed gives the same program. Every program ends by itself: loops are bounded, every
// routine call spends one unit of a budget and returns at once when it is spent or when it is
// nested too deep, and SIGNAL jumps only forward. What the programs exercise is the engine's
// running state: loops of every form (counted, repeated, FOREVER with LEAVE, WHILE and UNTIL,
// decimal and negative steps, counters near NUMERIC DIGITS, bodies that assign the control
// variable), LEAVE and ITERATE of named loops, recursion inside loops, SELECT, blocks with CATCH
// and FINALLY sections, SIGNAL out of loops, INTERPRET (with loops, SELECTs, SIGNAL and errors in
// the text), errors that pass out of calls, SIGNAL ON and CALL ON traps, trace output and the
// error report of errors that nothing takes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Program() drives one pass that appends source text to text_ and keeps just enough state to write
// clauses that fit their place: the open loops, the blocks that take errors, the current section
// and the labels still to be placed. Apart from Program(), the methods that return a string write
// no line, and the statement methods put out whole lines through Line(). Each draw moves random_
// on, so adding, dropping or reordering a draw changes everything after it for the same seed.
class Generator {
  public:
    explicit Generator(uint64_t seed) : random_(seed) {}

    // Meant for one call per object, since text_ and the counters are not cleared.
    std::string Program() {
        Line("/* generated program */");
        if (Chance(30)) Line("numeric digits " + std::to_string(Pick({3, 5, 7, 9, 12})));
        Line("budget = " + std::to_string(20 + Below(40)));
        Line("lvl = 0");
        // The stem's default gives every tail a value, so reading m.3 before anything was stored
        // there yields 0 and not an unset variable.
        Line("m. = 0");
        // The starting values are bare literals, so no line reads one of these variables before it
        // is set.
        for (const char* name : kNumbers) Line(std::string(name) + " = " + Atom());
        // The r and f routines expose only budget and m., so a built-in that reads s there meets
        // an unset variable.
        Line("s = 'alpha beta gamma'");
        if (Chance(25)) Line("signal on syntax name onSyntax");
        if (Chance(15)) Line("signal on novalue name onNovalue");
        if (Chance(10)) Line("call on error name onError");
        // Both counts must be fixed before the first statement, because calls are written by
        // number long before the routines are. The loops at the end then write a routine for each
        // number that may have been used.
        routineCount_ = 1 + Below(4);
        sharedCount_ = Below(3);
        section_ = "main";
        const int statements = 6 + Below(10);
        for (int i = 0; i < statements; ++i) TopStatement(0);
        PlacePendingLabels();
        Line("say 'end' a b c x y budget");
        // The computed code lies between 10 and 13, apart from the 3 and 4 of the trap handlers:
        // with a = -7.5, trunc gives -7, abs gives 7, 7 // 4 is 3, and the exit code is 13.
        Line("exit " + std::string(Chance(20) ? "abs(trunc(a)) // 4 + 10" : "0"));
        // Trap labels and routines stand after EXIT, so the main section cannot run into them.
        Handlers();
        for (int r = 0; r < routineCount_; ++r) Routine(r);
        for (int r = 0; r < sharedCount_; ++r) SharedRoutine(r);
        return text_;
    }

  private:
    // Target() picks with Below(5), so that bound must follow the length of this list.
    static constexpr const char* kNumbers[] = {"a", "b", "c", "x", "y"};
    // FreshLoopVar() picks with Below(6). Controlled loops open only at depths 0, 1 and 2, so at
    // most three of these names are taken at once and a free one is left.
    static constexpr const char* kLoopNames[] = {"i", "j", "k", "p", "q", "r2"};

    // --- randomness ---
    int Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
    // Below(100) gives 0 to 99, so Chance(30) holds for the results 0 to 29. Below() itself needs
    // a bound above zero, because it takes a remainder.
    bool Chance(int percent) { return Below(100) < percent; }
    int Pick(std::initializer_list<int> choices) {
        return choices.begin()[Below(static_cast<int>(choices.size()))];
    }
    // Returns a reference into the list. Callers that pass a temporary vector copy the string
    // within the same expression, and a reference kept longer would dangle. The list must not be
    // empty, or Below() would divide by zero.
    template <typename T>
    const T& PickOf(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(Below(static_cast<int>(choices.size())))];
    }

    // --- output ---
    void Line(const std::string& line) {
        text_.append(static_cast<size_t>(indent_ * 2), ' ');
        text_ += line;
        text_ += '\n';
    }
    // The number runs on through all sections, so main_L1 may be followed by r0_L2, and no label
    // is written twice.
    std::string NewLabel() { return section_ + "_L" + std::to_string(++labels_); }
    // Labels go to column zero whatever the current indentation. The list is emptied afterwards,
    // so each label is placed once.
    void PlacePendingLabels() {
        const int kept = indent_;
        indent_ = 0;
        for (const std::string& label : pending_) Line(label + ":");
        pending_.clear();
        indent_ = kept;
    }

    // --- expressions ---
    std::string Atom() {
        // Five of the eight draws reach the default, a whole number from 0 to 11. The others bring
        // in negative numbers and fractions, such as -3, 0.25 or -2.5.
        switch (Below(8)) {
            case 0:
                return std::to_string(Below(20) - 5);
            case 1:
                return Pick({0, 1, 2, 3}) == 0
                           ? "0.25"
                           : std::to_string(Below(9)) + "." + std::to_string(Below(99) + 1);
            case 2:
                return "-" + std::to_string(Below(4)) + ".5";
            default:
                return std::to_string(Below(12));
        }
    }
    // A variable to read: a plain one or the control variable of an open loop.
    std::string Variable() {
        std::vector<std::string> named;
        // Loops without a control variable stand in loopVars_ as empty strings and have no name to
        // read.
        for (const std::string& loop : loopVars_)
            if (!loop.empty()) named.push_back(loop);
        if (!named.empty() && Chance(40)) return PickOf(named);
        return Target();
    }
    // A variable to assign: never a loop's control variable, so that every loop still ends.
    std::string Target() { return kNumbers[Below(5)]; }
    // The depth counts the nesting of the expression. From 3 on only a literal or a variable comes
    // back, which ends the recursion, and callers that start at 1 or 2 get shorter text.
    std::string Number(int depth = 0) {
        if (depth > 2) return Chance(50) ? Atom() : Variable();
        switch (Below(12)) {
            case 0:
            case 1:
                return Atom();
            case 2:
            case 3:
            case 4:
                return Variable();
            case 5:
                return Number(depth + 1) + " + " + Number(depth + 1);
            case 6:
                return Number(depth + 1) + " - " + Number(depth + 1);
            case 7:
                return "(" + Number(depth + 1) + ") * " + Atom();
            case 8:
                // The divisor is 1 to 5, so this remainder never divides by zero.
                return Number(depth + 1) + " // " + std::to_string(1 + Below(5));
            case 9:
                return Builtin(depth + 1);
            case 10:
                // The nesting limit rests on every call passing lvl + 1. Main has lvl 0, so nested
                // calls run at 1, 2 and 3, and the one that receives 4 returns at once.
                return "f" + std::to_string(Below(routineCount_)) + "(lvl + 1, " + Number(depth + 1) + ")";
            default:
                // The tail stands for the variable's value: with a = 3, m.a reads m.3.
                return "m." + Variable();
        }
    }
    // Number() has already added one to the depth, so it is passed on unchanged, and nested
    // built-ins still run into Number()'s limit.
    std::string Builtin(int depth) {
        switch (Below(12)) {
            case 0:
                return "abs(" + Number(depth) + ")";
            case 1:
                return "max(" + Number(depth) + ", " + Number(depth) + ")";
            case 2:
                return "min(" + Number(depth) + ", " + Atom() + ")";
            case 3:
                return "length(s)";
            case 4:
                return "words(s)";
            case 5:
                return "pos('a', s, " + std::to_string(1 + Below(4)) + ")";
            case 6:
                return "trunc(" + Number(depth) + ")";
            case 7:
                return "sign(" + Number(depth) + ")";
            case 8:
                return "format(" + Number(depth) + ", , 2)";
            case 9:
                return "digits()";
            case 10:
                return "length(copies('ab', " + std::to_string(Below(4)) + "))";
            default:
                // The comparison gives 1 or 0, and its parentheses let it stand as an operand
                // inside arithmetic.
                return "(word(s, " + std::to_string(1 + Below(3)) + ") = 'beta')";
        }
    }
    std::string Condition() {
        static const char* kComparisons[] = {"<", ">", "=", "\\=", "<=", ">="};
        std::string test = Number(1) + " " + kComparisons[Below(6)] + " " + Number(2);
        // The parentheses keep the comparison whole when & or | joins it to a second one.
        if (Chance(15)) test = "(" + test + ") & (" + Variable() + " > " + Atom() + ")";
        if (Chance(10)) test = "(" + test + ") | " + Variable() + " = 1";
        return test;
    }
    // A call of a built-in function on texts, its arguments now and then of a form it refuses
    // (where that may fail).
    std::string TextCall() {
        // Drawn once for the whole call, so that count, position, pad and option letters are
        // either all plain or all of the other kind, as in copies('abc', -1).
        const bool bad = MayFail();
        const std::string text =
            PickOf(std::vector<std::string>{"s", "'abc'", "''", "' a b '", "word(s, 2)"});
        const std::string count =
            bad ? PickOf(std::vector<std::string>{"-1", "'x'", "1.5", "''"}) : std::to_string(Below(6));
        const std::string position =
            bad ? PickOf(std::vector<std::string>{"0", "-2", "'y'"}) : std::to_string(1 + Below(5));
        const std::string pad = bad ? "'ab'" : PickOf(std::vector<std::string>{"'*'", "' '", "'-'"});
        switch (Below(16)) {
            case 0:
                return "centre(" + text + ", " + count + ", " + pad + ")";
            case 1:
                return "center(" + text + ", " + count + ")";
            case 2:
                return "left(" + text + ", " + count + ", " + pad + ")";
            case 3:
                return "right(" + text + ", " + count + ")";
            case 4:
                return "substr(" + text + ", " + position + ", " + count + ", " + pad + ")";
            case 5:
                return "strip(" + text + (bad ? ", 'Q'" : ", 'L'") + ")";
            case 6:
                return "word(" + text + ", " + position + ")";
            case 7:
                return "subword(" + text + ", " + position + ", " + count + ")";
            case 8:
                return "errortext(" + (bad ? std::string("100") : std::to_string(Below(63))) + ")";
            case 9:
                return "datatype(" + text + (bad ? ", 'Z'" : ", 'N'") + ")";
            case 10:
                return "verify(" + text + ", 'ab ', 'M', " + position + ")";
            case 11:
                return "translate(" + text + ", 'xyz', 'abc', " + pad + ")";
            case 12:
                return "copies(" + text + ", " + count + ")";
            case 13:
                return "delstr(" + text + ", " + position + ")";
            case 14:
                return "overlay('Z', " + text + ", " + position + ", " + count + ", " + pad + ")";
            default:
                return "c2x(" + text + ") x2c('61') d2x(" + (bad ? std::string("'q'") : "255") + ")";
        }
    }

    // Whether to write a statement that fails here: often inside a block that takes the error,
    // sometimes in a routine (the error passes out of the call), seldom anywhere else.
    bool MayFail() { return Chance(guardDepth_ > 0 ? 30 : inRoutine_ ? 8 : 2); }

    // A statement that fails with an error of its own.
    std::string Failure() {
        switch (Below(8)) {
            case 0:
                return "x = 'abc' + 1";
            case 1:
                // Divides by zero when both reads give the same value, as in a - a; with different
                // values it is an ordinary assignment.
                return "x = 1 / (" + Variable() + " - " + Variable() + ")";
            case 2:
                return "x = substr(s, 0)";
            case 3:
                return "call noSuchRoutine";
            case 4:
                return "x = copies('a', -1)";
            case 5:
                return "call raiseobjection 'objected'";
            case 6:
                // The quoted string is a clause of its own, which REXX-like languages hand to the
                // command environment. The other choice reads undefined0 to undefined2, names that
                // no generated line assigns.
                return Chance(30) ? "'exit 2'" : "x = undefined" + std::to_string(Below(3)) + " + 1";
            default:
                // The routine only hands its argument on. If it returns v, x holds 'zz', and the
                // error comes with later arithmetic on x.
                return "x = f" + std::to_string(Below(routineCount_)) + "(lvl + 1, 'zz')";
        }
    }

    // --- statements ---
    void TopStatement(int depth) {
        Statement(depth);
        // Labels are placed only between top-level statements. A jump from any depth therefore
        // leaves all loops and blocks around it and lands after the whole statement that contains
        // it.
        if (depth == 0) PlacePendingLabels();
    }

    void Statement(int depth) {
        const bool room = depth < 3;
        // Draws 0 to 11 write statements without a nested body, the higher ones compound
        // statements whose parts are written one level deeper. At depth 3 only the first twelve
        // are left, so nesting stops there.
        switch (Below(room ? 30 : 12)) {
            case 0:
            case 1:
            case 2:
                Line(Target() + " = " + Number());
                return;
            case 3:
            case 4:
                // Output lines carry the section's name, so a difference between two runs points
                // at the routine that wrote the line.
                Line("say '" + section_ + "'" + " " + Variable() + " " + Number());
                return;
            case 5:
                Line("m." + Variable() + " = " + Number());
                return;
            case 6:
                Call();
                return;
            case 7:
                if (MayFail()) {
                    Line(Failure());
                } else {
                    Line("if " + Condition() + " then " + SimpleStatement());
                }
                return;
            case 8:
                JumpOrLeave();
                return;
            case 9:
                if (Chance(50)) {
                    Interpret();
                } else {
                    Line("say '" + section_ + " call' " + TextCall());
                }
                return;
            case 10:
                if (Chance(30)) {
                    Line("numeric digits " + std::to_string(Pick({3, 5, 9, 12})));
                } else {
                    // The first word of the value goes to the variable and the final period takes
                    // the rest: parse value 3 'x' with a . sets a to 3.
                    Line("parse value " + Number() + " 'x' with " + Target() + " .");
                }
                return;
            case 11:
                if (inRoutine_ && Chance(30)) {
                    // Early RETURN is written only in routines, because in the main section it
                    // would end the program.
                    Line("if " + Condition() + " then return " + Number());
                } else {
                    Line("say '" + section_ + " state' " + Variable() + " " + Variable());
                }
                return;
            case 12:
            case 13:
            case 14:
            case 15:
                ControlledLoop(depth);
                return;
            case 16:
                RepeatLoop(depth);
                return;
            case 17:
                ForeverLoop(depth);
                return;
            case 18:
                WhileLoop(depth);
                return;
            case 19:
            case 20:
                Select(depth);
                return;
            case 21:
            case 22:
                Guarded(depth);
                return;
            case 23:
                IfBlock(depth);
                return;
            case 24:
                Traced(depth);
                return;
            default:
                if (Chance(50)) {
                    ControlledLoop(depth);
                } else {
                    Line("if " + Condition() + " then " + SimpleStatement());
                }
                return;
        }
    }

    // Gives a single clause without a line of its own, so that callers can put it after THEN.
    std::string SimpleStatement() {
        switch (Below(5)) {
            case 0:
                return "say '" + section_ + " then' " + Variable();
            case 1:
                return Target() + " = " + Number();
            case 2:
                return "nop";
            case 3:
                return "call " + RoutineCall();
            default:
                return "m." + Variable() + " = " + Atom();
        }
    }

    std::string RoutineCall() {
        // Shared routines are called from the main section only, never from r or f routines. None
        // can thus be entered again while it is active, which would overwrite its control
        // variables and counters.
        if (sharedCount_ > 0 && !inRoutine_ && Chance(25)) return "s" + std::to_string(Below(sharedCount_));
        return "r" + std::to_string(Below(routineCount_)) + " lvl + 1, " + Number(2);
    }
    void Call() {
        if (Chance(30)) {
            Line(Target() + " = f" + std::to_string(Below(routineCount_)) + "(lvl + 1, " + Number(2) + ")");
        } else {
            Line("call " + RoutineCall());
            // RESULT is unset after a plain RETURN, as at the end of a shared routine, so this
            // also shows how the interpreter treats that state.
            if (Chance(40)) Line("say '" + section_ + " result' result");
        }
    }

    // SIGNAL forward, LEAVE or ITERATE of an open loop, or an error.
    void JumpOrLeave() {
        if (!loopVars_.empty() && Chance(60)) {
            const std::string& loop =
                loopVars_[static_cast<size_t>(Below(static_cast<int>(loopVars_.size())))];
            // A name is added only when the innermost loop has a control variable and the loop
            // drawn has one too. The loop drawn may be an outer one: with i and k open, "leave i"
            // ends both.
            const bool named = Chance(50) && loopVars_.back() != "";
            std::string which = Chance(50) ? "leave" : "iterate";
            if (named && !loop.empty()) which += " " + loop;
            Line("if " + Condition() + " then " + which);
            return;
        }
        if (!inRoutine_ || Chance(60)) {
            const std::string label = NewLabel();
            // The label is only noted here; TopStatement() writes it once the outermost statement
            // is complete.
            pending_.push_back(label);
            Line("if " + Condition() + " then signal " + label);
            return;
        }
        Line(MayFail() ? Failure() : "nop");
    }

    void Interpret() {
        switch (Below(7)) {
            case 0:
                // The names ii and jj are not among kLoopNames, so these loops cannot change the
                // control variable of a loop that is open around the text.
                Line("interpret 'do ii = 1 to " + std::to_string(1 + Below(3)) + "; say \"text\" ii " +
                     Variable() + "; end'");
                return;
            case 1:
                Line("interpret '" + Target() + " = " + Variable() + " + 1; say \"text\" " + Variable() +
                     "'");
                return;
            case 2:
                Line("interpret 'select; when " + Variable() +
                     " > 3 then say \"big\"; otherwise say \"small\"; end'");
                return;
            case 3: {
                const std::string label = NewLabel();
                pending_.push_back(label);
                // The jump stands inside the interpreted text and its label in the program around
                // it, so SIGNAL has to end the INTERPRET as well.
                Line("if " + Condition() + " then interpret 'signal " + label + "'");
                return;
            }
            case 4:
                Line(MayFail() ? "interpret 'x = \"a\" + 1'" : "interpret 'nop'");
                return;
            case 5:
                Line("interpret 'call " + RoutineCall() + "; say \"text result\" result'");
                return;
            default:
                // Counts 3, then 2, where LEAVE ends the loop before SAY, so one line is written,
                // for 3.
                Line("interpret 'do jj = 3 to 1 by -1; if jj = 2 then leave; say \"text\" jj; end'");
                return;
        }
    }

    std::string FreshLoopVar() {
        for (;;) {
            std::string name = kLoopNames[Below(6)];
            // Only shared sections have a name that starts with s. The prefix turns j into s1j
            // there; without it, a shared routine called from main's loop over j would change that
            // loop's counter.
            if (!section_.empty() && section_[0] == 's') name = section_ + name;
            bool used = false;
            for (const std::string& open : loopVars_) used = used || open == name;
            if (!used) return name;
        }
    }

    void Body(int depth) {
        const int count = 1 + Below(4);
        for (int i = 0; i < count; ++i) Statement(depth + 1);
    }
    void IndentedBody(int depth) {
        ++indent_;
        Body(depth);
        --indent_;
    }
    // A head line ("... then do"), a body and its END.
    void DoBlock(const std::string& head, int depth) {
        Line(head);
        IndentedBody(depth);
        Line("end");
    }

    void ControlledLoop(int depth) {
        const std::string name = FreshLoopVar();
        std::string head;
        // The two flags decide whether the body may move its control variable on. A loop that
        // counts down with no FOR must not: in "i = 3 to 0 by -1", an added i = i + 1 would bring
        // i back to 3 on every pass.
        bool stepsUp = true;
        bool bounded = true;
        switch (Below(9)) {
            case 0:
                // With a limit of 0 the body is never run.
                head = name + " = 1 to " + std::to_string(Below(6));
                break;
            case 1:
                head = name + " = " + std::to_string(Below(5)) + " to " + std::to_string(Below(6)) + " by " +
                       std::to_string(1 + Below(3));
                break;
            case 2:
                head = name + " = " + std::to_string(3 + Below(4)) + " to " + std::to_string(Below(3)) +
                       " by -" + std::to_string(1 + Below(2));
                stepsUp = false;
                break;
            case 3:
                // Five passes when nothing cuts the loop short: 0, 0.25, 0.5, 0.75 and 1.
                head = name + " = 0 to 1 by 0.25";
                break;
            case 4:
                head = name + " = -1.5 to 1 by 0.5";
                break;
            case 5:
                // FOR is needed here because the counter can stop growing. With NUMERIC DIGITS 9,
                // 999999999 + 1 becomes 1.00000000E+9, and adding 1 again rounds back to the same
                // value, so the limit would never be passed.
                head = name + " = " + std::to_string(Pick({99, 998, 999999997})) + " to " +
                       std::to_string(Pick({103, 1002, 1000000002})) + " for 8";
                bounded = false;
                break;
            case 6:
                // Start and limit are whatever the variables hold at run time, so FOR puts the
                // bound on the number of passes.
                head = name + " = " + Variable() + " to " + Variable() + " + 2" + " for 6";
                bounded = false;
                break;
            case 7:
                head = name + " = 1 for " + std::to_string(Below(4));
                bounded = false;
                break;
            default:
                head = name + " = " + Atom() + " to 4 by 1 for " + std::to_string(1 + Below(5));
                break;
        }
        // Looks for a FOR already in the head, so that none gets two. It has to come before WHILE
        // or UNTIL is added, since those stand last in the head.
        if (head.find(" for ") == std::string::npos && Chance(15)) head += " for " + std::to_string(Below(4));
        if (Chance(10))
            head += " while " + Condition();
        else if (Chance(10))
            head += " until " + Condition();
        const bool guarded = Chance(20);
        // A control variable set to a word fails at the next step, in the DO clause, which only
        // the blocks around the loop can take.
        const bool spoiled = guardDepth_ > 0 ? Chance(8) : Chance(1);
        Line("do " + head);
        ++indent_;
        // Entered only after the head is complete, so a WHILE or UNTIL condition does not read
        // this loop's own control variable. From here on the body may read it, or name it in LEAVE
        // and ITERATE.
        loopVars_.push_back(name);
        guardDepth_ += guarded;
        Body(depth);
        // A body that moves its control variable on (never back, so the loop still ends).
        if (Chance(15) && (stepsUp || !bounded)) Line(name + " = " + name + " + " + std::to_string(Below(2)));
        if (spoiled) Line(name + " = 'word'");
        loopVars_.pop_back();
        guardDepth_ -= guarded;
        // The sections belong to the loop and stand before its END. The loop's name is already off
        // loopVars_, so a LEAVE or ITERATE drawn in them is not aimed at this loop by name.
        if (guarded) Handlers(depth, true);
        --indent_;
        // A name on END has to be the control variable of the loop it closes.
        Line(Chance(30) ? "end " + name : "end");
    }

    void RepeatLoop(int depth) {
        Line("do " + std::to_string(Below(4)));
        ++indent_;
        // The empty entry lets the body use LEAVE and ITERATE without a name, although there is no
        // control variable.
        loopVars_.push_back("");
        Body(depth);
        loopVars_.pop_back();
        --indent_;
        Line("end");
    }

    void ForeverLoop(int depth) {
        // Each counter gets a number of its own, so no nested loop or shared routine touches it.
        const std::string counter = "n" + std::to_string(++counters_);
        Line(counter + " = 0");
        Line("do forever");
        ++indent_;
        // The step and the test come first in the body, so an ITERATE further down cannot skip
        // them. With a limit of 2 the rest of the body runs at 1 and 2, and LEAVE is taken at 3.
        Line(counter + " = " + counter + " + 1");
        Line("if " + counter + " > " + std::to_string(1 + Below(4)) + " then leave");
        loopVars_.push_back("");
        Body(depth);
        loopVars_.pop_back();
        --indent_;
        Line("end");
    }

    void WhileLoop(int depth) {
        const std::string counter = "w" + std::to_string(++counters_);
        Line(counter + " = 0");
        const bool isWhile = Chance(50);
        // Both forms allow the same number of passes. For a limit of 2, WHILE is tested before
        // each pass and stops when the counter is 2; UNTIL is tested after each pass and stops at
        // the same value.
        Line(std::string("do ") + (isWhile ? "while " + counter + " < " : "until " + counter + " >= ") +
             std::to_string(1 + Below(3)));
        ++indent_;
        // Counted before the body, so that ITERATE still brings the loop nearer to its end.
        Line(counter + " = " + counter + " + 1");
        loopVars_.push_back("");
        Body(depth);
        loopVars_.pop_back();
        --indent_;
        Line("end");
    }

    void Select(int depth) {
        const bool guarded = Chance(10);
        guardDepth_ += guarded;
        Line("select");
        ++indent_;
        const int whens = 1 + Below(3);
        for (int i = 0; i < whens; ++i) {
            if (Chance(50)) {
                Line("when " + Condition() + " then " + SimpleStatement());
            } else {
                DoBlock("when " + Condition() + " then do", depth);
            }
        }
        // Now and then OTHERWISE is left out, and a SELECT in which no WHEN holds then raises an
        // error.
        if (Chance(95)) {
            Line("otherwise");
            IndentedBody(depth);
        }
        guardDepth_ -= guarded;
        if (guarded) Handlers(depth, true);
        --indent_;
        Line("end");
    }

    // A block with CATCH and FINALLY sections around statements that may fail.
    void Guarded(int depth) {
        Line("do");
        ++indent_;
        // While this is raised, MayFail() answers yes in 30 of 100 draws, also for statements
        // nested deeper in the body.
        ++guardDepth_;
        Body(depth);
        if (Chance(50)) Line(Failure());
        if (Chance(30)) Statement(depth + 1);
        // Lowered before the sections are written, because a statement inside them counts as
        // outside this block.
        --guardDepth_;
        Handlers(depth, false);
        --indent_;
        Line("end");
    }

    // The CATCH and FINALLY sections of the block being written (at least one).
    void Handlers(int depth, bool optional) {
        static const char* kCaught[] = {"syntax", "objection", "error", "novalue"};
        // An optional set has at most one CATCH, the other kind at most two.
        const int catches = optional ? Below(2) : Below(3);
        for (int i = 0; i < catches; ++i) {
            --indent_;
            Line(std::string("catch ") + kCaught[Below(4)]);
            ++indent_;
            Line("say '" + section_ + " caught' " + Variable());
            if (Chance(30)) Statement(depth + 1);
        }
        // With no CATCH drawn, FINALLY is always written, so the block never ends up without a
        // section.
        if (catches == 0 || Chance(40)) {
            --indent_;
            Line("finally");
            ++indent_;
            Line("say '" + section_ + " finally' " + Variable());
        }
    }

    void IfBlock(int depth) {
        DoBlock("if " + Condition() + " then do", depth);
        if (Chance(50)) DoBlock("else do", depth);
    }

    void Traced(int depth) {
        // The second draw is made only when the first fails, so r comes up half of the time, and i
        // and l a quarter each.
        Line(std::string("trace ") + (Chance(50) ? "r" : Chance(50) ? "i" : "l"));
        Statement(depth + 1);
        // A jump out of the traced statement passes this line by, and tracing then stays on.
        Line("trace n");
    }

    // --- sections ---
    void Handlers() {
        indent_ = 0;
        Line("onSyntax:");
        Line("  say 'syntax trap' rc sigl");
        Line("  exit 3");
        Line("onNovalue:");
        Line("  say 'novalue trap' sigl");
        Line("  exit 4");
        Line("onError:");
        Line("  say 'error trap' rc");
        // CALL ON runs this handler like a routine, so it returns and the program goes on, while
        // the two SIGNAL handlers end it.
        Line("  return");
    }

    void Routine(int r) {
        const bool function = Chance(50);
        for (const char* kind : {"r", "f"}) {
            const bool isFunction = kind[0] == 'f';
            // The form chosen above is always written in full, the other one in 30 of 100 cases.
            // Both labels must exist because callers pick r or f freely for any number.
            if (isFunction != function && Chance(70)) {
                // Both forms exist for every number; the other one stays short.
                indent_ = 0;
                Line(std::string(kind) + std::to_string(r) + ": procedure expose budget m.");
                Line("  parse arg lvl, v");
                // The budget is exposed, so all calls draw on one count. With 1 left, this call
                // takes it to 0 and still runs, and the next one gets -1 and returns.
                Line("  budget = budget - 1");
                Line("  if budget < 0 | lvl > 3 then return 0");
                Line("  return v");
                continue;
            }
            indent_ = 0;
            section_ = std::string(kind) + std::to_string(r);
            Line(section_ + ": procedure expose budget m.");
            indent_ = 1;
            Line("parse arg lvl, v");
            Line("budget = budget - 1");
            Line("if budget < 0 | lvl > 3 then return 0");
            // PROCEDURE hides the caller's variables, so the routine needs values of its own
            // before its statements read them.
            for (const char* name : kNumbers) Line(std::string(name) + " = " + Atom());
            // Raised for the routine's statements: it allows early RETURN, makes failures likelier
            // than in main and rules out calls of shared routines.
            inRoutine_ = true;
            const int statements = 2 + Below(6);
            for (int i = 0; i < statements; ++i) TopStatement(0);
            PlacePendingLabels();
            inRoutine_ = false;
            Line("return " + std::string(Chance(50) ? "a + b" : "v"));
        }
    }

    // A routine without PROCEDURE: it runs on its caller's variables, with control variables of
    // its own names, and never calls itself.
    void SharedRoutine(int r) {
        indent_ = 0;
        section_ = "s" + std::to_string(r);
        Line(section_ + ":");
        indent_ = 1;
        Line("budget = budget - 1");
        Line("if budget < 0 then return");
        inRoutine_ = true;
        const int kept = sharedCount_;
        sharedCount_ = 0;  // no calls of shared routines from here
        const int statements = 1 + Below(4);
        for (int i = 0; i < statements; ++i) TopStatement(0);
        PlacePendingLabels();
        // Program() uses this count as the bound of the loop that calls this method; left at 0, it
        // would end that loop after the first shared routine.
        sharedCount_ = kept;
        inRoutine_ = false;
        Line("return");
    }

    // The C++ standard fixes the number sequence of this engine for a given seed.
    std::mt19937_64 random_;
    std::string text_;
    // Starts the labels and most SAY texts, and its first letter tells FreshLoopVar() whether the
    // section is a shared routine.
    std::string section_;
    std::vector<std::string> loopVars_;  // the open loops' control variables ("" for none)
    std::vector<std::string> pending_;   // labels to place after the statement being written
    int indent_ = 0;
    int guardDepth_ = 0;  // blocks with CATCH or FINALLY sections around the statement being written
    int labels_ = 0;
    // Counts n and w names together and is never reset, so n1 may be followed by w2.
    int counters_ = 0;
    int routineCount_ = 1;
    int sharedCount_ = 0;
    bool inRoutine_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: program_generator SEED\n", stderr);
        return 2;
    }
    // Text that does not start with a number gives seed 0, and a number too large for the type
    // gives the largest value.
    Generator generator(std::strtoull(argv[1], nullptr, 10));
    const std::string program = generator.Program();
    std::fwrite(program.data(), 1, program.size(), stdout);
    return 0;
}
