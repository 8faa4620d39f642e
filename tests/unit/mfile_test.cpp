/*
 * Checks a file buffer that loads a file into memory, indexes its line starts, can be resized and
 * edited in place, and is written back on request or when it goes out of scope. The tests prepare
 * files in a scratch folder, open them, change size, data and the modified flag directly, and then
 * read the file again from disk. Write-back depends on that flag: a changed size alone leaves the
 * file as it was. Inner blocks end a buffer's life before the last read, so that what its
 * destructor does is checked too.
 */
#include "source/mfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "scratch_folder.h"

namespace {

// The buffer lives inside the try block only, so a successful open is closed again before the
// marker text is returned. With create set, a successful call could leave a new file behind.
std::string FailureText(const std::string& path, bool forWriting, bool create) {
    try {
        MFile file(path.c_str(), forWriting, create);
    } catch (const MFileException& e) {
        return e.message.str();
    }
    return "(no failure)";
}

}  // namespace

TEST(MFileLineIndex, EachBreakKindStartsOneLine) {
    struct Case {
        const char* label;
        std::string content;
        std::vector<int64_t> starts;
    };
    // In the first row the bytes are a0 CR1 LF2 b3 CR4 c5 LF6 LF7. CR LF counts as one break, so
    // lines start at 0, 3, 5 and 7; the break at 7 ends an empty line and starts none at 8. The
    // NUL row passes the length 5, because a string built from the bare literal would stop at the
    // NUL.
    const Case cases[] = {
        {"mixed breaks", std::string("a\r\nb\rc\n\n"), {0, 3, 5, 7}},
        {"no final break", "a\nb", {0, 2}},
        {"final break starts no line", "a\n", {0}},
        {"a lone break is one empty line", "\n", {0}},
        {"LF CR is one break", "a\n\rb", {0, 3}},
        {"CR CR is two breaks", "a\r\rb", {0, 2, 3}},
        {"empty file", "", {}},
        {"NUL bytes are content", std::string("a\0b\nc", 5), {0, 4}},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        std::string path = folder.Write("f", c.content);
        MFile file(path.c_str(), false, false);
        EXPECT_EQ(file.size, static_cast<int64_t>(c.content.size())) << c.label;
        EXPECT_EQ(file.lineStarts, c.starts) << c.label;
        // The byte after the content is readable and zero even for the empty file, so the block is
        // at least one byte longer than the content.
        EXPECT_EQ(file.data[file.size], '\0') << c.label;
    }
}

TEST(MFileLineIndex, RemainingLinesCountFromTheLineHoldingTheOffset) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "one\ntwo\nthree");
    MFile file(path.c_str(), false, false);
    // The lines start at 0, 4 and 8 and the size is 13. Offset 5 lies inside "two", which leaves
    // two lines with its own counted; offset 10 lies in "three"; the offset equal to the size is
    // past the last line and gives 0.
    EXPECT_EQ(file.RemainingLines(0), 3);
    EXPECT_EQ(file.RemainingLines(5), 2);
    EXPECT_EQ(file.RemainingLines(10), 1);
    EXPECT_EQ(file.RemainingLines(file.size), 0);

    std::string empty = folder.Write("e", "");
    MFile none(empty.c_str(), false, false);
    EXPECT_EQ(none.RemainingLines(0), 0);
}

TEST(MFileResize, ShrinkingKeepsTheBlockAndEndsTheContentWithZero) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "abcdef");
    MFile file(path.c_str(), false, false);
    int64_t before = file.BlockLength();
    file.Resize(2);
    EXPECT_EQ(file.size, 2);
    EXPECT_EQ(file.BlockLength(), before);
    // The terminator overwrites the 'c' at index 2, the first byte past the new end.
    EXPECT_EQ(file.data[2], '\0');
    EXPECT_EQ(file.data[3], 'd');  // bytes past the new end stay in the block
}

TEST(MFileResize, GrowingPastTheBlockDoublesItAndKeepsTheContent) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "abc");
    MFile file(path.c_str(), false, false);
    // Three content bytes and the terminator make 4. The two growths below both fit 2n + 1:
    // Resize(3) gives 7 and Resize(10) gives 21. A block of exactly n + 1 bytes already grows,
    // though the content would fit.
    ASSERT_EQ(file.BlockLength(), 4);
    file.Resize(3);  // the block holds exactly n + 1 bytes
    EXPECT_EQ(file.BlockLength(), 7);
    EXPECT_EQ(std::string(file.data, 3), "abc");
    file.Resize(10);
    EXPECT_EQ(file.BlockLength(), 21);
    EXPECT_EQ(std::string(file.data, 3), "abc");
    EXPECT_EQ(file.data[10], '\0');
    // A negative length is refused before anything changes: the size is still 10 afterwards.
    EXPECT_THROW(file.Resize(-1), MFileException);
    EXPECT_EQ(file.size, 10);
}

TEST(MFileWriteBack, WritesTheContentAndCutsTheFileToItsLength) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "a long original text\n");
    {
        MFile file(path.c_str(), true, false);
        ASSERT_TRUE(file.forWriting);
        // The new content is shorter than the old, so overwriting alone would leave the tail of
        // the original text in the file.
        file.Resize(5);
        std::memcpy(file.data, "short", 5);
        file.modified = true;
        file.WriteBack(false);
        EXPECT_EQ(folder.Read(path), "short");
        // The flag survives WriteBack, so the buffer is still marked as changed when the block
        // ends. The second read, after the destructor, checks that closing leaves the same
        // content.
        EXPECT_TRUE(file.modified);
    }
    EXPECT_EQ(folder.Read(path), "short");
}

TEST(MFileWriteBack, AnEmptiedBufferEmptiesTheFile) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "content\n");
    {
        MFile file(path.c_str(), true, false);
        file.Resize(0);
        file.modified = true;
        file.WriteBack(true);
        // With true the call also gives up the descriptor, and -1 marks that none is held. With no
        // content left, the file must still be cut to nothing.
        EXPECT_EQ(file.descriptor, -1);
    }
    EXPECT_EQ(folder.Read(path), "");
}

TEST(MFileWriteBack, AnUnmodifiedBufferLeavesTheFileAlone) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "keep");
    {
        MFile file(path.c_str(), true, false);
        // The size changes but modified stays false, so closing must not cut the file to one byte.
        file.Resize(1);
    }
    EXPECT_EQ(folder.Read(path), "keep");

    // Opening an empty file for writing and closing it untouched must neither remove it nor add
    // anything to it.
    std::string empty = folder.Write("empty", "");
    {
        MFile file(empty.c_str(), true, false);
        EXPECT_EQ(file.size, 0);
        EXPECT_TRUE(file.lineStarts.empty());
    }
    EXPECT_TRUE(platform::PathExists(empty.c_str()));
    EXPECT_EQ(folder.Read(empty), "");
}

// The request for writing falls back to reading without an exception, so a caller has to look at
// forWriting to learn what it got. Even with modified set, WriteBack then leaves the file alone.
TEST(MFileOpening, AReadOnlyFileAskedForWritingIsOpenedForReading) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "text");
    ASSERT_TRUE(platform::MakeReadOnly(path.c_str()));
    MFile file(path.c_str(), true, false);
    EXPECT_FALSE(file.forWriting);
    EXPECT_FALSE(file.writeBackOnClose);
    file.modified = true;
    file.WriteBack(false);
    EXPECT_EQ(folder.Read(path), "text");
}

TEST(MFileOpening, CreatesAMissingFileOnlyWhenAsked) {
    ScratchFolder folder;
    std::string path = folder.path() + "/new";
    EXPECT_EQ(FailureText(path, false, false), path + " could not be accessed for reading.");
    EXPECT_EQ(FailureText(path, true, false), path + " could not be accessed for writing.");
    // Both failed opens asked for no creation, so neither may leave a file behind.
    EXPECT_FALSE(platform::PathExists(path.c_str()));
    {
        MFile file(path.c_str(), true, true);
        EXPECT_EQ(file.size, 0);
        file.Resize(3);
        std::memcpy(file.data, "new", 3);
        // No WriteBack call follows: the destructor at the end of the block writes the content,
        // because modified is set.
        file.modified = true;
    }
    EXPECT_EQ(folder.Read(path), "new");
}

TEST(MFileOpening, ReportsEachFailureWithItsText) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "text");
    EXPECT_EQ(FailureText(folder.path(), false, false), folder.path() + " could not be read.");
    {
        // The lock holds between two opens in the same process, so the second request for writing
        // fails while holder is alive.
        MFile holder(path.c_str(), true, false);
        EXPECT_EQ(FailureText(path, true, false), path + " could not be locked.");
        MFile reader(path.c_str(), false, false);  // reading takes no lock
        EXPECT_EQ(reader.size, 4);
    }
    // FailureText takes a std::string and so cannot pass a null name, which is why this case has
    // its own try block.
    try {
        MFile file(nullptr, false, false);
        ADD_FAILURE() << "a null name was accepted";
    } catch (const MFileException& e) {
        EXPECT_EQ(e.message, "The file name parameter is invalid");
    }
}

TEST(MFileOpening, StartOffsetAndLengthLimitSelectThePart) {
    ScratchFolder folder;
    std::string path = folder.Write("f", "0123456789");
    // The length limit comes first and the start offset second, the reverse of the order in the
    // test's name: 4 bytes from offset 3, counted from 0, give "3456".
    MFile file(path.c_str(), false, false, 4, 3);
    EXPECT_EQ(file.size, 4);
    EXPECT_EQ(std::string(file.data, 4), "3456");
}
