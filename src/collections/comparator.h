// The ordering of the sorted collections (ORDEREDVECTOR, SET, MAP). Each container owns its
// ordering setting and hands a comparator that reads it to its tree, so that no other
// container, no user code run during an operation and no element's text can change the order a
// container is searched under.
#pragma once

#include <string_view>

#include "values/value.h"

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
    bool IsLess(const Value& left, const Value& right) const;

  private:
    const Value* setting_;  // not owned; lives in the container
};
