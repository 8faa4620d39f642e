// The code that an activation runs: its clause vector, shared with every activation of the same
// code, and the block structure found by the pre-pass over it.
//
// The pre-pass and the label lookup live with the block-structure code (engine/block_structure).
// Every internal routine runs its caller's clauses: its body names the body that holds their
// structure instead of copying it, so that a call costs nothing in proportion to the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/variable_pool.h"
#include "source/clause.h"

using ClauseVector = std::vector<Clause>;

// Bytewise order of label names that also compares with a plain view, so that a name that is
// already upper case is looked up without a copy.
struct LabelLess {
    using is_transparent = void;
    bool operator()(const Value& a, const Value& b) const noexcept { return a.view() < b.view(); }
    bool operator()(const Value& a, std::string_view b) const noexcept { return a.view() < b; }
    bool operator()(std::string_view a, const Value& b) const noexcept { return a < b.view(); }
};

// A label name as a call or SIGNAL wrote it, its upper-case form and where it leads.
struct LabelLookup {
    Value name;
    Value upperName;
    int target = -1;
    uint8_t used = 0;
};

struct ProcedureBody {
    // Runs the pre-pass over the clauses and keeps its answer in structureOk.
    bool ResolveBlockStructure();
    // The clause index of the label, or -1.
    int FindLabel(const Value& name);
    // The index of the first clause after the label, the clause count for a label followed only
    // by labels, or -1 when there is no such label.
    int LabelTarget(const Value& name) { return LookUpLabel(name).target; }
    // LabelTarget's answer with the name upper-cased. The last few names asked are remembered in
    // the structure's body, so that a call in a loop neither folds its name nor searches again;
    // the entry answered is good until the next lookup.
    // The look at the name's own slot is inline: it answers nearly every call of a loop.
    const LabelLookup& LookUpLabel(const Value& name) {
        ProcedureBody& owner = Structure();
        const LabelLookup& slot = owner.recentLabels[RecentLabelSlot(name)];
        if (slot.used && slot.name.data() == name.data() && slot.name.size() == name.size()) return slot;
        return owner.LookUpLabelSlowly(name);
    }

    // Makes this body run the clauses of `owner`, with the structure found for them there. The
    // owner must outlive this body (an internal routine's caller does).
    void ShareStructureOf(ProcedureBody& owner);
    // The body whose tables below describe this body's clauses.
    ProcedureBody& Structure() { return structureOwner ? *structureOwner : *this; }
    const ProcedureBody& Structure() const { return structureOwner ? *structureOwner : *this; }
    // Forgets the tables found on first use, for a pre-pass run again.
    void ForgetLookups();

    ClauseVector* clauses = nullptr;  // not owned
    uint8_t structureOk = 1;
    uint8_t hasOpenBlocks = 0;
    uint8_t labelsFound = 0;
    ProcedureBody* structureOwner = nullptr;  // not owned; null: the tables are this body's own
    // Each label's first clause after it (the clause count when only labels follow); built on
    // first use.
    std::map<Value, int, LabelLess> labels;
    // By clause index, one entry per clause (a program of many clauses keeps two ints a clause
    // where a map would keep a node each): the innermost open block, and the other end of a
    // block <-> END or IF <-> ELSE pair; -1 for none. EnclosingBlockOf and BlockEndOf read them.
    std::vector<int> enclosingBlocks;
    std::vector<int> blockEnds;
    // The END (or the ELSE of an IF, the IF of an ELSE) paired with the clause; -1 for none.
    int BlockEndOf(int index) const {
        return index >= 0 && static_cast<size_t>(index) < blockEnds.size() ? blockEnds[static_cast<size_t>(index)]
                                                                             : -1;
    }
    // How many loops and SELECTs the clauses hold: the slots of their running state in every
    // activation of the code (Clause::stateSlot), numbered by the pre-pass.
    int loopSlots = 0;
    int selectSlots = 0;
    // The last names looked up, each in the slot its text's address gives (see LookUpLabel); a
    // power of two, so that the slot is taken by a mask.
    static constexpr size_t kRecentLabelSlots = 16;
    static_assert((kRecentLabelSlots & (kRecentLabelSlots - 1)) == 0);
    std::array<LabelLookup, kRecentLabelSlots> recentLabels;
    // The slot of the remembered lookups that a name's text is kept in: by the address of its
    // bytes, which a share keeps for as long as the entry holds it (texts are allocated apart by
    // more than 16 bytes, so the low bits say nothing).
    static size_t RecentLabelSlot(const Value& name) {
        const auto address = reinterpret_cast<uintptr_t>(name.data());
        return static_cast<size_t>((address >> 4) ^ (address >> 10)) & (kRecentLabelSlots - 1);
    }
    // LookUpLabel where the name's own slot does not answer (of this body, the structure's).
    const LabelLookup& LookUpLabelSlowly(const Value& name);
    // An internal routine's label as its call hands it to the run (the very object, which lives
    // until the call ends) and the clause the call's lookup found for it, so that the run starts
    // there without looking the label up again; null and -1 when not known.
    const Value* startLabel = nullptr;
    int startTarget = -1;
};
