// The CLIPBOARD class on a display of its own: SETTEXT stores the text as it is, another X client
// reads it so, GETTEXT answers it with LF line ends; without a display both answer at once.
#include "system/clipboard_class.h"

#include <gtest/gtest.h>

#include <string>

#include "system_test_support.h"
#include "virtual_display.h"

namespace {

SystemAnswer CallClipboard(std::string_view name, const std::vector<std::string>& args = {}) {
    NoState none;
    return Call(FindClipboardMethod, none, name, args);
}

TEST(ClipboardClassWithoutDisplayTest, SetTextAnswersZeroAndGetTextNothingAtOnce) {
    SavedVariable saved("DISPLAY");
    ::unsetenv("DISPLAY");
    const Clock::time_point started = Clock::now();
    EXPECT_EQ(CallClipboard("SETTEXT", {"a"}).text.str(), "0");
    EXPECT_EQ(CallClipboard("GETTEXT").text.str(), "");
    EXPECT_EQ(CallClipboard("TOSTRING").text.str(), "");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
}

TEST(ClipboardClassTest, TheTextIsStoredAsItIsAndReadWithLineFeeds) {
    VirtualDisplay display;
    ASSERT_TRUE(display.Running()) << "Xvfb did not start (./test installs it)";
    EXPECT_EQ(CallClipboard("SETTEXT", {"a\r\nb\rc\n"}).text.str(), "1");
    EXPECT_EQ(OutputOf("xclip -o -selection clipboard"), "a\r\nb\rc\n");
    EXPECT_EQ(CallClipboard("GETTEXT").text.str(), "a\nb\nc");
    EXPECT_EQ(CallClipboard("TOSTRING").text.str(), "a\nb\nc");
    EXPECT_EQ(CallClipboard("SETTEXT", {std::string("kept\0cut", 8)}).text.str(), "1");
    EXPECT_EQ(CallClipboard("GETTEXT").text.str(), "kept");
}

}  // namespace
