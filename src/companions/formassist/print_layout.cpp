/*
 * Computes text positions for one printed form without drawing anything. Pixel offsets of the
 * window are turned into page shifts, four column positions are built from character widths, and
 * each shown slot then yields a caption and a value on the same line.
 */
#include "formassist/print_layout.h"

#include "common/characters.h"
#include "formassist/form_controls.h"

namespace companions {

namespace {

constexpr int kTopMargin = -162;

}  // namespace

std::vector<PrintedText> LayOutPrintedForm(const std::string& documentName, const PrintMetrics& metrics,
                                           int longestCaption, const std::vector<PrintedSlot>& slots) {
    const int w = metrics.charWidth;
    const int lineStep = 2 * metrics.charHeight;
    // The page keeps the form's offsets from the window's frame and caption bar, scaled from
    // pixels; both products are cut toward zero.
    const int y0 = ((metrics.okButtonTop - metrics.captionHeight) * 10) / 100;
    const int dx = static_cast<int>(metrics.windowLeft * -2.6);
    const int dy = static_cast<int>(y0 * 2.7);
    // With the OK button at 200 and a caption bar of 20, y0 is 18, dy is 48 and top is -210.
    const int top = kTopMargin - dy;

    const int leftCaptions = 6 * w - dx;
    const int leftValues = leftCaptions + (longestCaption + 2) * w;
    // Sixteen value characters plus one of space, counted in average widths.
    const int rightCaptions = leftValues + 17 * w;
    const int rightValues = rightCaptions + (longestCaption + 2) * w;

    std::vector<PrintedText> texts;
    texts.push_back({8 * w - dx, top - lineStep, documentName});
    for (size_t i = 0; i < slots.size() && i < static_cast<size_t>(kSlotCount); ++i) {
        const PrintedSlot& slot = slots[i];
        // The row comes from the slot's index, so a hidden slot leaves a gap instead of moving
        // later ones up.
        if (!slot.shown) continue;
        const int row = static_cast<int>(i);
        const bool right = row >= kSlotsPerColumn;
        // Slot 0 and slot 16 both lie two steps below top.
        const int y = right ? top - (row - 14) * lineStep : top - (row + 2) * lineStep;
        texts.push_back({right ? rightCaptions : leftCaptions, y, RemoveAccelerators(slot.caption)});
        texts.push_back({right ? rightValues : leftValues, y, FirstCharacters(slot.value, kPrintedValueCharacters)});
    }
    return texts;
}

}  // namespace companions
