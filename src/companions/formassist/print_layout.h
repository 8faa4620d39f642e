// Where the printed form puts its texts, in 0.1 millimetre units with y growing upward from the
// top of the page (so every line lies at a negative y). Everything fits on one page.
#pragma once

#include <string>
#include <vector>

namespace companions {

inline constexpr size_t kPrintedValueCharacters = 16;

struct PrintMetrics {
    int charWidth;      // the print font's average character width, 0.1 mm
    int charHeight;     // the print font's height, 0.1 mm
    int windowLeft;     // the window's left edge in client coordinates, pixels
    int okButtonTop;    // the OK button's top in client coordinates, pixels
    int captionHeight;  // the height of a caption bar, pixels
};

struct PrintedSlot {
    std::string caption;
    std::string value;
    bool shown = false;
};

struct PrintedText {
    int x;
    int y;
    std::string text;
    bool operator==(const PrintedText&) const = default;
};

// The document name first, then for every shown slot its caption without "&" and its value cut
// to 16 characters. Slots 16 to 31 stand in a right-hand column, slot 16 on the row of slot 0.
std::vector<PrintedText> LayOutPrintedForm(const std::string& documentName, const PrintMetrics& metrics,
                                           int longestCaption, const std::vector<PrintedSlot>& slots);

}  // namespace companions
