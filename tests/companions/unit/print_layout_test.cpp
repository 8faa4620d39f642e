#include "formassist/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using companions::PrintedSlot;
using companions::PrintedText;

TEST(PrintLayout, TwoColumnsBelowTheTitleInTenthsOfAMillimetre) {
    // W 21, H 35 (line step 70); dx = trunc(-4 x -2.6) = 10; Y0 = (666 x 10) / 100 = 66,
    // dy = trunc(66 x 2.7) = 178, so the rows hang from y = -162 - 178 = -340.
    const companions::PrintMetrics metrics{21, 35, -4, 690, 24};
    std::vector<PrintedSlot> slots(18);
    slots[0] = {"&Name", "Ada Lovelace of London", true};
    slots[1] = {"Hidden", "never printed", false};
    slots[2] = {"R&&D", "", true};
    slots[16] = {"Total", "1234567890123456789", true};
    slots[17] = {"Größe", "äöüäöüäöüäöüäöüäöü", true};
    const std::vector<PrintedText> expected = {
        {158, -410, "Loan"},
        // Captions at 6W - dx = 116, values (C + 2)W further on with C = 9.
        {116, -480, "Name"},
        {347, -480, "Ada Lovelace of "},
        {116, -620, "RD"},
        {347, -620, ""},
        // The right column starts 17W after the left values; slot 16 shares the row of slot 0.
        {704, -480, "Total"},
        {935, -480, "1234567890123456"},
        {704, -550, "Größe"},
        {935, -550, "äöüäöüäöüäöüäöüä"},
    };
    EXPECT_EQ(companions::LayOutPrintedForm("Loan", metrics, 9, slots), expected);
}

TEST(PrintLayout, OffsetsAreCutTowardZero) {
    // dx = trunc(3 x -2.6) = -7; Y0 = (-14 x 10) / 100 = -1, dy = trunc(-2.7) = -2.
    const companions::PrintMetrics metrics{10, 20, 3, 10, 24};
    const std::vector<PrintedText> expected = {{87, -200, "Form"}, {67, -240, "A"}, {87, -240, "1"}};
    EXPECT_EQ(companions::LayOutPrintedForm("Form", metrics, 0, {{"A", "1", true}}), expected);
}

}  // namespace
