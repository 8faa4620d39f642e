#include "engine/block_structure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "builtins/error_texts.h"
#include "engine/instruction_table.h"
#include "engine/startup.h"
#include "source/loop_control.h"
#include "source/source_file.h"
#include "values/chars.h"

namespace {

constexpr char kSummaryHeading[] = "Statement error summary\n";

bool IsBlockOpening(int kind) {
    return BlockRoleOf(kind) != BlockRole::None;
}
bool IsEndClosed(int kind) {
    return BlockRoleOf(kind) == BlockRole::EndBlock;
}
bool IsHandler(int kind) {
    return BlockRoleOf(kind) == BlockRole::Section;
}

// The three passes over one clause vector. Clauses are named by index throughout, so that the
// links stay valid whatever happens to the vector's storage.
class BlockResolver {
  public:
    explicit BlockResolver(ProcedureBody& body) : body_(body), clauses_(*body.clauses) {
        count_ = static_cast<int>(clauses_.size());
    }

    bool Run() {
        body_.structureOk = 1;
        body_.hasOpenBlocks = 0;
        body_.enclosingBlocks.assign(static_cast<size_t>(count_), -1);
        body_.blockEnds.assign(static_cast<size_t>(count_), -1);
        body_.ForgetLookups();
        if (FirstPass()) {
            SecondPass();
            if (ThirdPass()) RedirectFinallyExits();
        }
        return body_.structureOk != 0;
    }

  private:
    // Every loop and every SELECT gets the slot that each activation keeps its running state in,
    // numbered in clause order.
    void NumberStateSlot(Clause& clause) {
        if (clause.loopControl) {
            clause.stateSlot = body_.loopSlots++;
        } else if (clause.kind == kKindSelect) {
            clause.stateSlot = body_.selectSlots++;
        } else {
            clause.stateSlot = -1;
        }
    }

    Clause& At(int index) { return clauses_[static_cast<size_t>(index)]; }
    int KindAt(int index) { return index >= 0 && index < count_ ? At(index).kind : -1; }
    int Top() const { return stack_.empty() ? -1 : stack_.back(); }
    int TopKind() { return KindAt(Top()); }

    void Error(int index, int number) {
        Clause& clause = At(index);
        if (clause.syntaxError == 0) clause.syntaxError = number;
        body_.structureOk = 0;
    }

    void SetBlockEnds(int block, int end) {
        body_.blockEnds[static_cast<size_t>(block)] = end;
        body_.blockEnds[static_cast<size_t>(end)] = block;
    }
    int EndOf(int block) const { return body_.BlockEndOf(block); }

    // ---- First pass: matching blocks ---------------------------------------------------------

    // The instruction after THEN has been passed: every IF whose branch is complete closes, and
    // with it an ELSE or WHEN that it was the instruction of.
    void ResolvePendingIf() {
        while (TopKind() == kKindIf) {
            stack_.pop_back();
            if (TopKind() == kKindElse || TopKind() == kKindWhen) stack_.pop_back();
        }
        pendingIf_ = false;
    }

    // An instruction (or a block's END) completed the branch of the ELSE, WHEN or IF on top.
    void CompleteBranch() {
        while (TopKind() == kKindElse) {
            int elseIndex = Top();
            stack_.pop_back();
            if (TopKind() == kKindIf) {
                stack_.pop_back();
            } else {
                Error(elseIndex, kErrorUnexpectedThenOrElse);
            }
        }
        if (TopKind() == kKindWhen) stack_.pop_back();
        if (TopKind() == kKindIf) pendingIf_ = true;
    }

    bool Push(int index) {
        if (static_cast<int>(stack_.size()) >= kMaxOpenBlocks) {
            Error(index, kErrorControlStackFull);
            return false;
        }
        stack_.push_back(index);
        return true;
    }

    // The open loop whose control variable has the name; the innermost loop for no name.
    int FindLoop(const Value& name) {
        for (auto it = loops_.rbegin(); it != loops_.rend(); ++it) {
            if (name.empty() || EqualsIgnoringCase(At(*it).name.view(), name.view())) return *it;
        }
        return -1;
    }

    // Answers true when the pass went through every clause, false when an error stopped it.
    // The state slots are numbered on the way (the first pass reads none of them), and for the
    // clauses after an error that stops it: each pass over the clauses of a large program reads
    // all of its memory again.
    bool FirstPass() {
        body_.loopSlots = 0;
        body_.selectSlots = 0;
        bool complete = true;
        int i = 0;
        for (; i < count_ && complete; ++i) {
            NumberStateSlot(At(i));
            complete = FirstPassClause(i);
        }
        for (; i < count_; ++i) NumberStateSlot(At(i));
        // The second pass takes the blocks with sections in clause order.
        std::sort(handlerBlocks_.begin(), handlerBlocks_.end());
        handlerBlocks_.erase(std::unique(handlerBlocks_.begin(), handlerBlocks_.end()), handlerBlocks_.end());
        if (pendingIf_) ResolvePendingIf();
        if (!stack_.empty()) body_.hasOpenBlocks = 1;
        return complete;
    }

    // One clause of the first pass; false stops the pass.
    bool FirstPassClause(int i) {
        Clause& clause = At(i);
        const int kind = clause.kind;
        clause.nextIndex = i + 1;
        if (kind == kKindLabel) return true;

        if (pendingIf_ && kind != kKindElse) ResolvePendingIf();
        clause.depth = static_cast<int>(stack_.size());
        if (kind == kKindElse && !pendingIf_) {
            Error(i, kErrorUnexpectedThenOrElse);
            return true;
        }

        if ((kind == kKindEnd && !clause.name.empty()) || kind == kKindIterate || kind == kKindLeave) {
            int loop = FindLoop(clause.name);
            if (loop < 0) {
                Error(i, kind == kKindEnd ? kErrorUnmatchedEnd : kErrorInvalidLeaveOrIterate);
                return false;
            }
            if (!clause.name.empty()) clause.target = loop;
            if (kind != kKindEnd) loopJumps_[loop].push_back(i);
            if (kind == kKindIterate) clause.nextIndex = loop;
        }

        if (!stack_.empty()) body_.enclosingBlocks[static_cast<size_t>(i)] = Top();

        if (IsHandler(kind)) {
            if (stack_.empty() || TopKind() == kKindFinally) {
                Error(i, kErrorUnexpectedCatchOrFinally);
                return false;
            }
            while (!stack_.empty() && !IsEndClosed(TopKind())) {
                // Nothing may follow the FINALLY of a block but its own section.
                if (TopKind() == kKindFinally) {
                    Error(i, kErrorUnexpectedCatchOrFinally);
                    return false;
                }
                At(Top()).skipIndex = i + 1;
                stack_.pop_back();
            }
            if (stack_.empty()) {
                Error(i, kErrorUnexpectedCatchOrFinally);
                return false;
            }
            if (handlerBlocks_.empty() || handlerBlocks_.back() != Top()) handlerBlocks_.push_back(Top());
            At(Top()).handlerIndices.push_back(i);
            if (i == count_ - 1) {
                Error(i, kErrorIncompleteBlock);
                return false;
            }
            return Push(i);
        }

        // The block the clause belongs to. An END first closes the CATCH and FINALLY sections of
        // its block; any other clause inside such a section belongs to the section.
        if (kind == kKindEnd) {
            while (IsHandler(TopKind())) {
                Clause& handler = At(Top());
                if (handler.kind == kKindFinally) handler.finallyNextIndex = i + 1;
                handler.skipIndex = i + 1;
                --clause.depth;
                stack_.pop_back();
            }
        }
        const int block = Top();
        const int blockKind = KindAt(block);

        if (kind == kKindEnd && !(IsEndClosed(blockKind) || blockKind == kKindOtherwise)) {
            Error(i, kErrorUnmatchedEnd);
            return true;
        }
        if ((kind == kKindDo || kind == kKindIf || kind == kKindLoop || kind == kKindSelect) &&
            i == count_ - 1) {
            Error(i, kErrorIncompleteBlock);
            return false;
        }
        if (clause.loopControl) loops_.push_back(i);

        bool ownThen = false;
        if (block >= 0) {
            Clause& owner = At(block);
            switch (blockKind) {
                case kKindSelect:
                    if (kind == kKindEnd || kind == kKindOtherwise || kind == kKindWhen) {
                        selectMembers_[block].push_back(i);
                    } else {
                        Error(i, kErrorWhenOrOtherwiseExpected);
                        return false;
                    }
                    break;
                case kKindWhen:
                    if (kind == kKindOtherwise || kind == kKindWhen) {
                        Error(i, kErrorUnexpectedWhenOrOtherwise);
                        return false;
                    }
                    if (i == block + 1) {
                        // Without its THEN the WHEN would silently skip its instruction.
                        if (kind != kKindThen) {
                            Error(i, kErrorThenExpected);
                            return false;
                        }
                        ownThen = true;
                    }
                    owner.nextIndex = block + 2;
                    break;
                case kKindIf:
                    if (i == block + 1) {
                        if (kind != kKindThen) {
                            Error(i, kErrorThenExpected);
                            return false;
                        }
                        if (i == count_ - 1) {
                            Error(i, kErrorIncompleteBlock);
                            return false;
                        }
                        if (KindAt(i + 1) == kKindElse) {
                            Error(i, kErrorUnexpectedThenOrElse);
                            return false;
                        }
                        owner.nextIndex = i + 1;
                        ownThen = true;
                    } else if (kind == kKindElse) {
                        SetBlockEnds(block, i);
                        pendingIf_ = false;
                    } else if (kind == kKindOtherwise || kind == kKindWhen) {
                        Error(i, kErrorUnexpectedWhenOrOtherwise);
                        return false;
                    }
                    break;
                case kKindElse:
                    if (kind == kKindThen || kind == kKindElse) {
                        Error(i, kErrorUnexpectedThenOrElse);
                        return false;
                    }
                    if (kind == kKindWhen || kind == kKindOtherwise) {
                        Error(i, kErrorUnexpectedWhenOrOtherwise);
                        return false;
                    }
                    break;
                default:
                    break;
            }
            if (owner.loopControl && kind == kKindEnd) {
                owner.skipIndex = i + 1;
                clause.nextIndex = block;
            }
            if (kind == kKindThen && !ownThen) {
                Error(i, kErrorUnexpectedThenOrElse);
                return false;
            }
        }

        if (IsBlockOpening(kind)) return Push(i);

        if (kind == kKindEnd) {
            if (At(block).loopControl && !loops_.empty() && loops_.back() == block) loops_.pop_back();
            if (IsHandler(TopKind()) || TopKind() == kKindOtherwise) stack_.pop_back();
            if (!IsEndClosed(TopKind())) {
                Error(i, kErrorUnmatchedEnd);
                return false;
            }
            SetBlockEnds(Top(), i);
            stack_.pop_back();
            CompleteBranch();
            return true;
        }

        if (stack_.empty()) {
            if (kind == kKindThen) {
                Error(i, kErrorUnexpectedThenOrElse);
                return false;
            }
            return true;
        }
        switch (TopKind()) {
            case kKindIf:
                if (kind != kKindThen) pendingIf_ = true;
                break;
            case kKindElse:
                CompleteBranch();
                break;
            case kKindSelect:
                if (kind == kKindThen) {
                    Error(i, kErrorUnexpectedThenOrElse);
                    return false;
                }
                break;
            case kKindWhen:
                if (kind != kKindThen) stack_.pop_back();
                break;
            default:
                break;
        }
        return true;
    }

    // ---- Second pass: CATCH and FINALLY sections ---------------------------------------------

    void SecondPass() {
        for (const int b : handlerBlocks_) {
            Clause& block = At(b);
            if (block.handlerIndices.empty()) continue;
            const int end = EndOf(b);
            if (end < 0) continue;  // never closed: the run fails at the end with error 14
            const std::vector<int>& handlers = block.handlerIndices;
            const int endNext = At(end).nextIndex;  // the loop head of a loop with a control
            const int finally = At(handlers.back()).kind == kKindFinally ? handlers.back() : -1;

            // A section reached in sequence passes on to the next one; the last ends the block.
            for (size_t k = 0; k + 1 < handlers.size(); ++k) At(handlers[k]).skipIndex = handlers[k + 1];
            At(handlers.back()).skipIndex = endNext;

            // Before the FINALLY section (in the block's body and its CATCH sections), a link to
            // one of the block's sections goes to the END: a loop goes round again, and any
            // block reaches its FINALLY only when it is left.
            const int regionEnd = finally >= 0 ? finally : end;
            for (int j = b + 1; j < regionEnd; ++j) {
                Clause& clause = At(j);
                for (int handler : handlers) {
                    if (clause.nextIndex == handler) clause.nextIndex = end;
                    if (clause.skipIndex == handler && !IsHandler(clause.kind)) clause.skipIndex = end;
                }
            }

            if (finally >= 0) {
                // Leaving the block goes through its FINALLY section, which then goes on to where
                // the block would have gone.
                finallyExits_[b] = block.loopControl ? block.skipIndex : endNext;
                block.skipIndex = finally;
                if (!block.loopControl) At(end).nextIndex = finally;
            } else if (block.skipIndex == -1) {
                block.skipIndex = end;
            }
        }
    }

    // ---- Third pass: successors --------------------------------------------------------------

    // The instruction of a branch (after THEN, ELSE or WHEN) goes on at `target` when it is done.
    void ContinueAt(int index, int target) {
        if (index < 0 || index >= count_) return;
        Clause& clause = At(index);
        switch (clause.kind) {
            case kKindIf:
                // The IF passes it on to its own branches when its turn comes.
                if (clause.skipIndex == -1) clause.skipIndex = target;
                return;
            case kKindDo:
            case kKindLoop:
            case kKindSelect: {
                const int end = EndOf(index);
                if (end < 0) return;
                auto exit = finallyExits_.find(index);
                if (exit != finallyExits_.end()) {
                    exit->second = target;
                } else if (clause.loopControl) {
                    clause.skipIndex = target;
                } else {
                    At(end).nextIndex = target;
                    // A CATCH section that ends the block goes where the END goes.
                    if (!clause.handlerIndices.empty()) At(clause.handlerIndices.back()).skipIndex = target;
                }
                return;
            }
            case kKindIterate:
            case kKindLeave:
            case kKindThen:
            case kKindElse:
            case kKindWhen:
            case kKindOtherwise:
            case kKindEnd:
            case kKindCatch:
            case kKindFinally:
            case kKindLabel:
                return;  // already linked, or a structural clause that is no instruction
            default:
                clause.nextIndex = target;
                return;
        }
    }

    bool ThirdPass() {
        for (int i = 0; i < count_; ++i) {
            Clause& clause = At(i);
            switch (clause.kind) {
                case kKindDo:
                case kKindLoop:
                    if (!clause.loopControl) break;
                    if (EndOf(i) < 0 || clause.skipIndex == -1) {
                        Error(i, kErrorIncompleteBlock);
                        return false;
                    }
                    for (int jump : loopJumps_[i]) {
                        At(jump).target = i;
                        if (At(jump).kind == kKindLeave) At(jump).nextIndex = clause.skipIndex;
                    }
                    break;
                case kKindElse: {
                    const int ifIndex = EndOf(i);
                    if (ifIndex < 0) {
                        Error(i, kErrorUnexpectedThenOrElse);
                        return false;
                    }
                    if (i == count_ - 1) {
                        Error(ifIndex, kErrorIncompleteBlock);
                        return false;
                    }
                    clause.skipIndex = At(ifIndex).skipIndex;
                    At(ifIndex).skipIndex = i + 1;
                    ContinueAt(i + 1, clause.skipIndex);
                    break;
                }
                case kKindIf: {
                    const int thenInstruction = clause.nextIndex;
                    if (thenInstruction < 0 || thenInstruction >= count_) {
                        Error(i, kErrorIncompleteBlock);
                        return false;
                    }
                    if (clause.skipIndex == -1) {
                        int after = thenInstruction + 1;
                        while (after < count_ &&
                               (At(after).kind == kKindLabel || At(after).depth > clause.depth)) {
                            ++after;
                        }
                        clause.skipIndex = after;
                    }
                    ContinueAt(thenInstruction, clause.skipIndex);
                    break;
                }
                case kKindIterate:
                case kKindLeave:
                    if (clause.nextIndex == -1) {
                        Error(i, kErrorInterpretation);
                        return false;
                    }
                    break;
                case kKindSelect:
                    if (!ResolveSelect(i)) return false;
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    bool ResolveSelect(int select) {
        const int end = EndOf(select);
        int previous = -1;
        bool sawWhen = false;
        for (int member : selectMembers_[select]) {
            if (previous >= 0) At(previous).skipIndex = member;
            Clause& clause = At(member);
            if (clause.kind == kKindWhen) {
                sawWhen = true;
                clause.selectClause = select;
                int instruction = member + 2;
                while (instruction < count_ && At(instruction).kind == kKindLabel) ++instruction;
                int instructionKind = KindAt(instruction);
                if (instructionKind < 0 || instructionKind == kKindEnd || instructionKind == kKindOtherwise ||
                    instructionKind == kKindWhen) {
                    Error(select, kErrorIncompleteBlock);
                    return false;
                }
                if (end >= 0) ContinueAt(instruction, end);
            } else if (clause.kind == kKindOtherwise) {
                if (!sawWhen) {
                    Error(member, kErrorUnexpectedWhenOrOtherwise);
                    return false;
                }
                if (end >= 0) {
                    int branchEnd = end;
                    const std::vector<int>& handlers = At(select).handlerIndices;
                    if (!handlers.empty() && handlers.front() < branchEnd) branchEnd = handlers.front();
                    int last = branchEnd - 1;
                    if (last > member && At(last).kind != kKindEnd) ContinueAt(last, end);
                }
            } else if (clause.kind == kKindEnd) {
                clause.closesSelect = 1;
            }
            previous = member;
        }
        if (!sawWhen) {
            Error(select, kErrorWhenOrOtherwiseExpected);
            return false;
        }
        return true;
    }

    // A FINALLY section that is done goes on where its block goes, never back to the END (which
    // leads into the section again). Inner blocks first: their exits may point at an outer END.
    void RedirectFinallyExits() {
        for (auto it = finallyExits_.rbegin(); it != finallyExits_.rend(); ++it) {
            const int block = it->first;
            const int exit = it->second;
            const int finally = At(block).handlerIndices.back();
            const int end = EndOf(block);
            for (int j = finally + 1; j < end; ++j) {
                Clause& clause = At(j);
                if (clause.nextIndex == end || clause.nextIndex == finally) clause.nextIndex = exit;
                if (clause.skipIndex == end || clause.skipIndex == finally) clause.skipIndex = exit;
            }
        }
    }

    ProcedureBody& body_;
    ClauseVector& clauses_;
    int count_ = 0;
    std::vector<int> stack_;                         // open blocks, innermost last
    std::vector<int> loops_;                         // open DO and LOOP clauses that have a loop control
    std::vector<int> handlerBlocks_;                 // the blocks given a CATCH or FINALLY
    std::map<int, std::vector<int>> selectMembers_;  // SELECT -> its WHEN, OTHERWISE and END
    std::map<int, std::vector<int>> loopJumps_;      // loop -> the LEAVE and ITERATE clauses for it
    std::map<int, int> finallyExits_;                // block with a FINALLY -> where it exits
    bool pendingIf_ = false;
};

}  // namespace

bool CheckBlockStructure(ProcedureBody& body) {
    if (!body.clauses) {
        body.structureOk = 1;
        return true;
    }
    return BlockResolver(body).Run();
}

bool ProcedureBody::ResolveBlockStructure() {
    bool sound = CheckBlockStructure(*this);
    if (Switches.validateOnly) {
        // Validation only checks the structure: the summary, then the process ends.
        Value summary;
        if (clauses) StatementErrorSummary(*clauses, summary);
        if (!summary.empty()) std::fwrite(summary.data(), 1, summary.size(), stdout);
        std::fflush(stdout);
        std::exit(sound ? 0 : 1);
    }
    return sound;
}

Value& StatementErrorSummary(const ClauseVector& clauses, Value& out) {
    bool headed = false;
    for (const Clause& clause : clauses) {
        if (clause.syntaxError == 0) continue;
        if (!headed) {
            out.Append(kSummaryHeading);
            headed = true;
        }
        Value line = Format("  %d. ", clause.line);
        out.Append(line.view());
        clause.SourceText(out);
        Value error = Format("\n    Error(%d) %s\n", clause.syntaxError, ErrorTextFor(clause.syntaxError));
        out.Append(error.view());
    }
    return out;
}

// A call in a loop asks with the very text it asked with before, which the entry shares: one look
// at its slot (LookUpLabel's) finds it, however many routines the loop calls. A name whose slot
// another took, the upper-case name that an entry answered, or a name made afresh is found by a
// look at every entry.
const LabelLookup& ProcedureBody::LookUpLabelSlowly(const Value& name) {
    ProcedureBody& owner = *this;
    LabelLookup* slot = &owner.recentLabels[RecentLabelSlot(name)];
    LabelLookup* unused = nullptr;
    for (LabelLookup& recent : owner.recentLabels) {
        if (!recent.used) {
            if (!unused) unused = &recent;
            continue;
        }
        if (recent.name.size() != name.size()) continue;
        if (recent.name.data() == name.data() || recent.upperName.data() == name.data() ||
            recent.name.view() == name.view())
            return recent;
    }
    // The name's own slot when it is free, else any free one; only when all are taken does the
    // new name take its slot from the name there.
    if (slot->used && unused) slot = unused;
    if (!owner.labelsFound && owner.clauses) {
        const ClauseVector& code = *owner.clauses;
        const int count = static_cast<int>(code.size());
        for (int i = 0; i < count; ++i) {
            const Clause& label = code[static_cast<size_t>(i)];
            if (label.kind != kKindLabel) continue;
            int first = i + 1;
            while (first < count && code[static_cast<size_t>(first)].kind == kKindLabel) ++first;
            // The first of two labels of one name is the one that counts.
            owner.labels.emplace(label.name, first);
        }
        owner.labelsFound = 1;
    }
    slot->name = name;
    slot->upperName = UpperName(name);
    const auto found = owner.labels.find(slot->upperName.view());
    slot->target = found == owner.labels.end() ? -1 : found->second;
    slot->used = 1;
    return *slot;
}

int ProcedureBody::FindLabel(const Value& name) {
    const int target = LabelTarget(name);
    // A label with only labels after it has no clause to start at.
    return clauses && target >= static_cast<int>(clauses->size()) ? -1 : target;
}

void ProcedureBody::ShareStructureOf(ProcedureBody& owner) {
    clauses = owner.clauses;
    structureOwner = &owner.Structure();
}

void ProcedureBody::ForgetLookups() {
    labels.clear();
    labelsFound = 0;
    for (LabelLookup& recent : recentLabels) recent.used = 0;
}

Value SourceDisplayName(const SourceFile* source) {
    return source ? source->name : Value("(none)");
}

Value& ListBreakpoints(const SourceFile* source, Value& out) {
    Value name = SourceDisplayName(source);
    if (!source || source->breakpoints.empty()) {
        out.Append("\nNo breakpoints are defined for ");
        out.Append(name.view());
        out.Append('\n');
        return out;
    }
    out.Append("\nThe following breakpoints are defined for ");
    out.Append(name.view());
    out.Append(":\n");
    for (int line : source->breakpoints) {
        const Value* text = source->Line(line, false);
        if (!text) break;
        Value entry = Format(" #%d : ", line);
        out.Append(entry.view());
        out.Append(text->view());
        out.Append('\n');
    }
    return out;
}
