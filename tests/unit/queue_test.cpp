/*
 * Exercises the session's line queue, then its loading of source files and its starting values.
 * The queue is one sequence with its bottom at the front, in which buffer and stack markers stand
 * among the lines. The topmost marker bounds what can be counted and pulled, and it decides where
 * queued lines go. The queue tests mix pushes, queued lines and markers, then compare the whole
 * sequence through Entries or pull lines one by one. A counting fake stands in for the default
 * input, so a pull that finds no line is visible and doesn't wait for a user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session.h"
#include "scratch_folder.h"
#include "source/source_file.h"
#include "values/exception.h"

namespace {

// The reader is installed as a plain function without any context, so its count has to live
// outside the fixture; SetUp sets it back to zero for each test.
int inputLinesRead = 0;
void FakeInput(Value& line) {
    ++inputLinesRead;
    line = "from input";
}

class QueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        inputLinesRead = 0;
        session.SetDefaultInputReader(&FakeInput);
    }
    std::string Pull(bool checkMarkers = true) {
        Value line;
        return session.PullLine(line, checkMarkers).str();
    }
    // The entries from bottom to top, markers shown as "[Q]" and "[S]".
    std::string Entries() const {
        std::string text;
        for (const Value& entry : session.dataQueue) {
            if (!text.empty()) text += ' ';
            text += IsQueueMarkerEntry(entry) ? "[Q]" : IsStackMarkerEntry(entry) ? "[S]" : entry.str();
        }
        return text;
    }
    InterpreterSession session;
};

TEST_F(QueueTest, PushGoesOnTopAndQueueToTheBottom) {
    session.PushLine(Value("a"));
    session.PushLine(Value("b"));
    session.QueueLine(Value("c"));
    EXPECT_EQ(session.QueuedLineCount(), 3);
    EXPECT_EQ(Pull(), "b");
    EXPECT_EQ(Pull(), "a");
    EXPECT_EQ(Pull(), "c");
    EXPECT_EQ(inputLinesRead, 0);
    EXPECT_EQ(Pull(), "from input");  // an empty queue reads the default input
    EXPECT_EQ(inputLinesRead, 1);
}

// MakeBuffer answers the number of entries including its new marker, which is also the marker's
// position from the bottom: "old" and the marker give 2, and "old [Q] y x p [Q]" gives 6.
TEST_F(QueueTest, QueueGoesJustAboveTheTopmostMarkerAndPushOnTop) {
    session.QueueLine(Value("old"));
    EXPECT_EQ(session.MakeBuffer(), 2);
    session.QueueLine(Value("x"));
    session.QueueLine(Value("y"));
    session.PushLine(Value("p"));
    EXPECT_EQ(session.MakeBuffer(), 6);
    session.QueueLine(Value("z"));
    EXPECT_EQ(Entries(), "old [Q] y x p [Q] z");  // bottom first: x, queued first, is pulled first
    EXPECT_EQ(session.QueuedLineCount(), 1);
}

TEST_F(QueueTest, BufferMarkerOnTopIsNotPulledWhileMarkersAreChecked) {
    EXPECT_EQ(session.MakeBuffer(), 1);
    session.QueueLine(Value("x"));
    session.QueueLine(Value("y"));
    EXPECT_EQ(session.QueuedLineCount(), 2);
    EXPECT_EQ(Pull(), "x");
    EXPECT_EQ(Pull(), "y");
    // The marker on top stops the pull, which reads the default input instead and leaves the
    // marker in place. Only a pull with checkMarkers false takes it off.
    EXPECT_EQ(Pull(), "from input");
    EXPECT_EQ(Entries(), "[Q]");
    EXPECT_EQ(session.QueuedLineCount(), 0);
    Value marker;
    EXPECT_TRUE(IsQueueMarkerEntry(session.PullLine(marker, false)));
    EXPECT_EQ(session.QueueSize(), 0u);
}

TEST_F(QueueTest, LinesBelowAPulledMarkerCountAgain) {
    session.QueueLine(Value("a"));
    session.MakeBuffer();
    session.PushLine(Value("b"));
    EXPECT_EQ(session.QueuedLineCount(), 1);
    EXPECT_EQ(Pull(), "b");
    Pull(false);  // the marker
    EXPECT_EQ(session.QueuedLineCount(), 1);
    // With the marker gone there is no bound left, so the queued line goes to the very bottom,
    // below "a".
    session.QueueLine(Value("c"));
    EXPECT_EQ(Entries(), "c a");
}

TEST_F(QueueTest, NewStackAndDeleteStackLeaveTheQueueAsBefore) {
    session.PushLine(Value("keep"));
    session.MakeBuffer();
    const std::string before = Entries();
    session.NewStack();
    session.PushLine(Value("a"));
    session.PushLine(Value("b"));
    // Removes the stack marker together with the lines above it; the buffer marker below it stays.
    session.DeleteStack();
    EXPECT_EQ(Entries(), before);
    session.DeleteStack();  // no stack marker: nothing happens
    EXPECT_EQ(Entries(), before);
}

TEST_F(QueueTest, DropBufferRemovesOnlyMarkers) {
    session.PushLine(Value("a"));
    session.MakeBuffer();
    session.PushLine(Value("b"));
    session.MakeBuffer();
    session.PushLine(Value("c"));
    session.NewStack();
    EXPECT_EQ(Entries(), "a [Q] b [Q] c [S]");
    // Zero takes the lower of the two buffer markers here. Positive numbers are positions counted
    // from 1 at the bottom: in "a b [Q] c [S]", 3 is the buffer marker and 5 the stack marker.
    session.DropBuffer(0);
    EXPECT_EQ(Entries(), "a b [Q] c [S]");
    session.DropBuffer(1);  // a line, not a marker
    session.DropBuffer(5);  // a stack marker
    session.DropBuffer(99);
    EXPECT_EQ(Entries(), "a b [Q] c [S]");
    session.DropBuffer(3);
    EXPECT_EQ(Entries(), "a b c [S]");
    session.DropBuffer(-1);  // no buffer marker left
    EXPECT_EQ(Entries(), "a b c [S]");
    // A stack marker bounds queued lines just as a buffer marker does, so "d" lands above it.
    session.QueueLine(Value("d"));
    EXPECT_EQ(Entries(), "a b c [S] d");
}

TEST_F(QueueTest, WithoutBuffersEveryLineCountsAndMarkerTextsAreLines) {
    // No buffer was made, so this text is an ordinary line. Were it taken for a marker, "a" would
    // be queued above it and the count would be 1, not 2.
    session.PushLine(QueueMarker);
    session.QueueLine(Value("a"));
    EXPECT_EQ(session.QueuedLineCount(), 2);
    Pull(false);
    EXPECT_EQ(Pull(), "a");
}

TEST_F(QueueTest, MarkerPushedDirectlyOnTopIsSeen) {
    session.MakeBuffer();
    session.QueueLine(Value("a"));
    // Bypasses the session's own methods. Since a buffer exists, the stack marker still has to be
    // noticed by the next QueueLine and by the count.
    session.dataQueue.push_back(StackMarker);  // as PUSH would write the marker's text
    session.QueueLine(Value("b"));
    EXPECT_EQ(Entries(), "[Q] a [S] b");
    EXPECT_EQ(session.QueuedLineCount(), 1);
}

TEST_F(QueueTest, ManyLinesQueuedIntoOneBufferKeepTheirOrder) {
    session.PushLine(Value("below"));
    session.MakeBuffer();
    for (int i = 0; i < 5000; ++i) session.QueueLine(Value(std::to_string(i)));
    EXPECT_EQ(session.QueuedLineCount(), 5000);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(Pull(), std::to_string(i));
    // The line "below" is still in the queue, but the marker keeps it out of reach and the default
    // input answers.
    EXPECT_EQ(Pull(), "from input");
}

TEST(SessionSources, SourceIsLoadedOncePerRunAndFailuresAreNotRegistered) {
    InterpreterSession session;
    ScratchFolder folder;
    const std::string path = folder.Write("prog.rex", "/* x */\nsay 1\n");
    SourceFile* first = session.GetSourceFile(Value(path));
    SourceFile* second = session.GetSourceFile(Value(path));
    // Equal pointers show that the second request got the object already registered, not a second
    // load of the same file.
    EXPECT_EQ(first, second);
    EXPECT_EQ(session.sources.size(), 1u);
    EXPECT_EQ(session.CurrentSourceFile(), first);
    try {
        session.GetSourceFile(Value(folder.path() + "/missing.rex"));
        ADD_FAILURE();
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, 47);
    }
    EXPECT_EQ(session.sources.size(), 1u);
}

TEST(SessionDefaults, StartsWithTheSystemEnvironmentAndNoCondition) {
    InterpreterSession session;
    EXPECT_EQ(session.addressEnvironment, "system");
    EXPECT_EQ(session.previousAddressEnvironment, "system");
    EXPECT_EQ(session.currentConditionNumber, 999);
    EXPECT_EQ(session.buffersInUse, 0);
    EXPECT_EQ(session.CurrentSourceFile(), nullptr);
}

}  // namespace
