// The ordering of the sorted collections (ORDEREDVECTOR, SET, MAP). Each container owns its
// ordering setting and hands a comparator that reads it to its tree, so that no other
// container, no user code run during an operation and no element's text can change the order a
// container is searched under.
#pragma once

#include <string_view>

#include "values/value.h"

class Instance;

// The setting keywords, matched exactly (the COMPARATOR methods store them upper-cased).
inline constexpr std::string_view kReverseOrdering = "REVERSE";
inline constexpr std::string_view kMixedOrdering = "MIXED";

// The ascending order of two plain texts, a strict weak order over all texts: numbers compare
// among themselves by their exact value (whatever NUMERIC DIGITS and FUZZ say at the moment), every
// number comes before every other text, and other texts compare with blanks stripped and the
// shorter padded with blanks, letters A-Z folded when foldCase. -1, 0 or 1.
int CompareForOrdering(std::string_view left, std::string_view right, bool foldCase);

// The key comparison of an ordered container. The setting it reads belongs to the container:
// empty (or any other text) ascending, "REVERSE" descending, "MIXED" ascending with letters
// folded, or a Value naming a comparator instance, whose ISLESS decides. Elements are compared by
// their string forms (an instance element by its TOSTRING).
class ValueComparator {
  public:
    explicit ValueComparator(const Value* setting) : setting_(setting) {}
    bool operator()(const Value& left, const Value& right) const { return IsLess(left, right); }
    // A comparator instance that has ended is SYNTAX 52 "Instance is no longer active".
    bool IsLess(const Value& left, const Value& right) const {
        // Two plain texts under a keyword setting, the commonest case by far (a tree compares some
        // twenty times an operation), go straight to the text order; instances take the long way.
        if ((setting_->instanceId | left.instanceId | right.instanceId) == 0)
            return IsLessText(setting_->view(), left.view(), right.view());
        return IsLessWithInstances(left, right);
    }
    // -1, 0 or 1 by IsLess both ways.
    int Compare(const Value& left, const Value& right) const {
        if (IsLess(left, right)) return -1;
        return IsLess(right, left) ? 1 : 0;
    }
    const Value& setting() const { return *setting_; }

  private:
    // The order of two string forms under a keyword setting (empty, or any other text: ascending).
    static bool IsLessText(std::string_view mode, std::string_view left, std::string_view right);
    // IsLess when the setting or either value names an instance.
    bool IsLessWithInstances(const Value& left, const Value& right) const;

    const Value* setting_;  // not owned; lives in the container
};

// The ascending comparison of an ordered container with no setting of its own.
const ValueComparator& DefaultComparator();

// Whether a setting orders plain texts by their texts alone, so that a text equal to an
// element's is found by the tree's own search: every setting but a comparator instance.
inline bool OrdersByTextAlone(const Value& setting) {
    return !setting.NamesInstance();
}

// The new setting that COMPARATOR's one argument asks for: the keywords REVERSE and MIXED in any
// case, upper-cased, or the argument itself when it names an instance (live or ended: an ended
// one fails at the next comparison). Any other argument is the note "<label> note, the argument
// (<text>) is not an instance or a supported keyword": OBJECTION 40 when that trap is on, then
// SYNTAX 40. The argument is checked under `label` first.
Value ComparatorSettingFrom(const ValueList& args, const char* label);

// SYNTAX 40 for a container whose keys or elements a comparison or a rendering is reading, so
// that user code run meanwhile (an ISLESS, a TOSTRING) cannot change its structure under it.
[[noreturn]] void RefuseChangeWhileComparing(const Instance& container);
