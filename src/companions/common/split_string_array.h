// The string array that both companion programs fill from comma lists, the form assistant from
// TAB-separated registry values and the pick list from clipboard lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace companions {

class CSplitStringArray : public std::vector<std::string> {
  public:
    // Replaces the contents with the items of a comma list. An item in double quotes may hold
    // commas, and two double quotes in it stand for one. A negative limit means no limit;
    // otherwise at most `limit` items are started. "a," gives two items ("a" and an empty one),
    // while a closed quoted item followed by a final comma gives one.
    void SplitCommaList(std::string_view text, int limit);
    // Replaces the contents with the parts of a TAB-separated text; a final TAB gives one more,
    // empty part.
    void SplitTabs(std::string_view text);
    // Appends the lines of a text. CR LF and LF CR are one line break, any other CR or LF one;
    // a final line break adds no empty line. With `skipBlankLines`, lines of only blanks and
    // tabs are left out.
    void SplitLines(std::string_view text, bool skipBlankLines);
};

}  // namespace companions
