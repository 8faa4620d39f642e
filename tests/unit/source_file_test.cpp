/*
 * Checks how program text becomes numbered lines, from plain files, from chilled files, which are
 * scrambled and end in a check value, and from text in memory. Most tests write a file into a
 * scratch folder, build a SourceFile from its path and compare the result of LinesOf; loads that
 * must fail go through LoadError, which answers the message. Chilled input is made on the spot
 * with ChillSource, so scrambling and loading are tested against each other. The key can come from
 * an environment variable, which belongs to the whole process, so ChillKeySetting changes it for
 * one scope only.
 */
#include "source/source_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chill_helper.h"
#include "platform/environment.h"
#include "scratch_folder.h"
#include "source/crc32.h"
#include "values/exception.h"

namespace {

// Lines count from 1 to LineCount inclusive. The argument true asks for the real text even from a
// chilled source, which otherwise answers a placeholder.
std::vector<std::string> LinesOf(const SourceFile& source) {
    std::vector<std::string> texts;
    for (int n = 1; n <= source.LineCount(); ++n) texts.push_back(source.Line(n, true)->str());
    return texts;
}

// The error a load ends with; condition and number are checked here, the text answered.
std::string LoadError(const std::string& path) {
    try {
        SourceFile source(path.c_str());
    } catch (const ExecutorException& e) {
        // Every failed load tested here shares this condition and number, so only the text tells
        // the causes apart.
        EXPECT_EQ(e.category, kConditionSyntax);
        EXPECT_EQ(e.errorNumber, 47);
        return e.text.str();
    }
    // No expected message reads like this, so a load that wrongly succeeds fails the caller's
    // comparison.
    return "(loaded)";
}

// Sets ZAV_CHILL_KEY for one test and puts the old setting back.
class ChillKeySetting {
  public:
    // The member initializer reads the old setting before the body overwrites it; the order
    // matters, since afterwards it would be lost.
    explicit ChillKeySetting(const char* text) : old_(platform::GetEnvironmentVariable(kChillKeyVariable)) {
        platform::SetEnvironmentVariable(kChillKeyVariable, text);
    }
    // Runs at the end of the scope, also when a check has failed or an exception passes through,
    // so later tests see the setting they would have had.
    ~ChillKeySetting() {
        if (old_) {
            platform::SetEnvironmentVariable(kChillKeyVariable, *old_);
        } else {
            platform::UnsetEnvironmentVariable(kChillKeyVariable);
        }
    }

  private:
    // Empty when the variable was not set at all, which differs from a variable set to an empty
    // text.
    std::optional<std::string> old_;
};

struct LinesCase {
    std::string content;
    std::vector<std::string> lines;
};

}  // namespace

TEST(PlainSource, ReadsEveryLineEndKind) {
    // A line ends at LF, and one CR directly before it is dropped: "a\r\r\n" keeps its first CR. A
    // lone CR stays in the line. A final line end adds no empty line, so "a\n\n" has two lines and
    // the empty file none.
    const LinesCase cases[] = {
        {"say 1\r\nsay 2\r\n", {"say 1", "say 2"}},
        {"say 1\nsay 2", {"say 1", "say 2"}},
        {"a\rb\n", {"a\rb"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"", {}},
        {"a\r\r\n", {"a\r"}},
    };
    ScratchFolder folder;
    for (const LinesCase& c : cases) {
        std::string path = folder.Write("p.rex", c.content);
        SourceFile source(path.c_str());
        EXPECT_FALSE(source.chilled);
        EXPECT_EQ(LinesOf(source), c.lines) << c.content;
        EXPECT_EQ(source.Line(1, false), source.Line(1, true));
    }
}

TEST(PlainSource, ReadsALongLineWholeAndTheLinesAfterIt) {
    ScratchFolder folder;
    // A reader that fetched lines through a smaller fixed buffer would break this one in pieces
    // and shift the numbers of the lines after it.
    std::string longLine(6000, 'x');
    std::string path = folder.Write("p.rex", "/* */\n" + longLine + "\nsay 'after'\n");
    SourceFile source(path.c_str());
    EXPECT_EQ(LinesOf(source), (std::vector<std::string>{"/* */", longLine, "say 'after'"}));
}

TEST(PlainSource, AFileThatCannotBeReadIsError47WithItsReason) {
    ScratchFolder folder;
    std::string missing = folder.path() + "/gone.rex";
    EXPECT_EQ(LoadError(missing), "An error occurred accessing source file: " + missing +
                                      "\nReason: " + missing + " could not be accessed for reading.");
    EXPECT_EQ(LoadError(""),
              "An error occurred accessing source file: \nReason: The file name parameter is invalid");
    // A folder exists but has no content to read as a file, so the reason is a failed read and not
    // failed access.
    EXPECT_EQ(LoadError(folder.path()), "An error occurred accessing source file: " + folder.path() +
                                            "\nReason: " + folder.path() + " could not be read.");
}

TEST(ChilledSource, LoadsAndHidesItsLines) {
    ScratchFolder folder;
    // Chilled text has its own line ends: CR LF and LF CR each count as one break, and a CR alone
    // is a break too. So "say 3\r\rend" has an empty line in the middle, where a plain file would
    // keep both CRs in one line.
    std::string path = folder.Write("p_ice.rex", ChillSource("say 1\r\nsay 2\n\rsay 3\r\rend"));
    SourceFile source(path.c_str());
    EXPECT_TRUE(source.chilled);
    EXPECT_EQ(LinesOf(source), (std::vector<std::string>{"say 1", "say 2", "say 3", "", "end"}));
    // The placeholder carries path and line number, so a report can still point at the line
    // without showing it.
    EXPECT_EQ(source.Line(1, false)->str(), path + " #1 .. source is unavailable");
    EXPECT_EQ(source.Line(5, false)->str(), path + " #5 .. source is unavailable");
    // Numbers outside 1 to 5 answer null, not a placeholder, whichever form is asked for.
    EXPECT_EQ(source.Line(0, false), nullptr);
    EXPECT_EQ(source.Line(6, true), nullptr);
}

TEST(ChilledSource, TextEndsAtItsFirstZeroByte) {
    ScratchFolder folder;
    // The length 17 takes in the NUL and "junk\n" after it: 11 bytes of program, the NUL, then 5
    // bytes. Without it the string would end at the NUL and the test would show nothing.
    std::string path = folder.Write("p_ice.rex", ChillSource(std::string("say 1\nsay 2\0junk\n", 17)));
    SourceFile source(path.c_str());
    EXPECT_EQ(LinesOf(source), (std::vector<std::string>{"say 1", "say 2"}));
}

TEST(ChilledSource, IsRecognisedByItsBaseNameOnly) {
    struct Case {
        std::string folder;
        std::string file;
        bool chilled;
    };
    // Letter case is ignored, and something must stand before "_ice": "_ice.rex" is plain. So is
    // "_ice_ice.rex", although its last "_ice" has text before it. The folder's name does not
    // count.
    const Case cases[] = {
        {"", "P_ICE.REX", true},   {"", "_ice.rex", false},      {"", "_ice_ice.rex", false},
        {"x_ice", "p.rex", false}, {"x_ice", "q_Ice.rex", true},
    };
    const std::string text = "say 'hi'\n";
    for (const Case& c : cases) {
        ScratchFolder folder;
        std::string file = c.file;
        if (!c.folder.empty()) {
            folder.MakeFolder(c.folder);
            file = c.folder + "/" + c.file;
        }
        // The content matches the expected kind, so a wrong decision either way also spoils the
        // lines read.
        std::string path = folder.Write(file, c.chilled ? ChillSource(text) : text);
        SourceFile source(path.c_str());
        EXPECT_EQ(source.chilled, c.chilled) << path;
        EXPECT_EQ(LinesOf(source), (std::vector<std::string>{"say 'hi'"})) << path;
    }
}

TEST(ChilledSource, ADamagedOrShortFileIsNotLoaded) {
    ScratchFolder folder;
    std::string good = ChillSource("say 'one'\nsay 'two'\n");
    std::string flipped = good;
    // One changed bit near the start must be enough to fail the check.
    flipped[3] = static_cast<char>(flipped[3] ^ 0x20);
    const std::string contents[] = {
        flipped,    good.substr(0, good.size() - 1),  // the trailer cut short
        good + "x", "",
        "abc",   // shorter than its check
        "abcd",  // exactly a check, of the wrong value
    };
    for (const std::string& content : contents) {
        std::string path = folder.Write("p_ice.rex", content);
        // The message has no reason part, unlike the one for a file that cannot be opened.
        EXPECT_EQ(LoadError(path), "An integrity error occurred accessing source file: " + path)
            << content.size() << " bytes";
    }
    // A chilled name does not turn a missing file into an integrity error.
    std::string missing = folder.path() + "/gone_ice.rex";
    EXPECT_EQ(LoadError(missing), "An error occurred accessing source file: " + missing +
                                      "\nReason: " + missing + " could not be accessed for reading.");
}

TEST(ChilledSource, TheKeyIsTakenFromTheSetting) {
    ScratchFolder folder;
    // The setting below spells the same three values as text: key, word rotation, key rotation.
    const ChillKey own{0x0BADF00Du, 3, 17};
    std::string ownPath = folder.Write("own_ice.rex", ChillSource("say 'own key'\n", own));
    std::string builtinPath = folder.Write("builtin_ice.rex", ChillSource("say 'built in'\n"));
    {
        ChillKeySetting setting("0x0badf00d,3,17");
        EXPECT_EQ(LinesOf(SourceFile(ownPath.c_str())), (std::vector<std::string>{"say 'own key'"}));
        // The setting replaces the built-in key and is not tried in addition to it, so a file made
        // with the built-in key now fails its check.
        EXPECT_EQ(LoadError(builtinPath),
                  "An integrity error occurred accessing source file: " + builtinPath);
    }
    {
        // An empty setting means the built-in key, although ParseChillKey refuses an empty text.
        ChillKeySetting setting("");
        EXPECT_EQ(LinesOf(SourceFile(builtinPath.c_str())), (std::vector<std::string>{"say 'built in'"}));
    }
    {
        // A setting that cannot be parsed is reported; falling back to the built-in key would hide
        // the mistake.
        ChillKeySetting setting("not a key");
        EXPECT_EQ(LoadError(builtinPath), "An error occurred accessing source file: " + builtinPath +
                                              "\nReason: ZAV_CHILL_KEY is not a valid chill key "
                                              "(KEY[,WORD_ROTATION[,KEY_ROTATION]])");
    }
}

TEST(ChillKeyText, NamesTheKeyAndTheRotations) {
    struct Case {
        const char* text;
        bool valid;
        ChillKey key;
    };
    const ChillKey b = kBuiltinChillKey;
    // The key is one to eight hexadecimal digits, with or without 0x, and each rotation runs from
    // 0 to 31. Rotations left out keep the values already in the key. Blanks, signs, a trailing
    // comma and a fourth part are refused.
    const Case cases[] = {
        {"1", true, {1, b.wordRotation, b.keyRotation}},
        {"0xDEADBEEF,3,7", true, {0xDEADBEEFu, 3, 7}},
        {"deadbeef,0", true, {0xDEADBEEFu, 0, b.keyRotation}},
        {"FFFFFFFF,31,31", true, {0xFFFFFFFFu, 31, 31}},
        {"", false, b},
        {"0x", false, b},
        {"123456789", false, b},
        {"12g", false, b},
        {"1,32", false, b},
        {"1,", false, b},
        {"1,2,", false, b},
        {"1,2,3,4", false, b},
        {" 1", false, b},
        {"1,-2", false, b},
    };
    for (const Case& c : cases) {
        // Starts as the built-in key, which refused rows also expect at the end. So "1,32" must
        // not leave its valid first part behind.
        ChillKey key = b;
        EXPECT_EQ(ParseChillKey(c.text, key), c.valid) << c.text;
        EXPECT_EQ(key.key, c.key.key) << c.text;
        EXPECT_EQ(key.wordRotation, c.key.wordRotation) << c.text;
        EXPECT_EQ(key.keyRotation, c.key.keyRotation) << c.text;
    }
}

TEST(ChillScrambling, LeavesTheMiddleWordAndTheTailBytesAlone) {
    // 5 whole words and 3 more bytes: words 1 and 2 swap with 5 and 4, word 3 and the tail stay.
    std::string plain = "AAAABBBBCCCCDDDDEEEEfgh";
    std::string scrambled = plain;
    auto* bytes = reinterpret_cast<unsigned char*>(scrambled.data());
    ScrambleSourceWords(bytes, static_cast<int64_t>(scrambled.size()));
    EXPECT_EQ(scrambled.substr(8, 4), "CCCC");
    EXPECT_EQ(scrambled.substr(20), "fgh");
    // Only the first two words are compared here; that the last two change as well is not checked
    // separately.
    EXPECT_NE(scrambled.substr(0, 8), plain.substr(0, 8));
    UnscrambleSourceWords(bytes, static_cast<int64_t>(scrambled.size()));
    EXPECT_EQ(scrambled, plain);

    // The rotations include the ends 0 and 31. A rotation by 0 needs care, because a rotate
    // written as two shifts would shift a 32-bit word by 32, which C++ leaves undefined. The text
    // has 36 bytes, 9 whole words and no tail.
    const ChillKey keys[] = {{0x12345678u, 0, 0}, {0xFFFFFFFFu, 31, 1}, {0x80000001u, 16, 31}};
    for (const ChillKey& key : keys) {
        std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
        auto* at = reinterpret_cast<unsigned char*>(text.data());
        ScrambleSourceWords(at, static_cast<int64_t>(text.size()), key);
        UnscrambleSourceWords(at, static_cast<int64_t>(text.size()), key);
        EXPECT_EQ(text, "0123456789abcdefghijklmnopqrstuvwxyz") << key.key;
    }
}

TEST(ChillScrambling, ClosesTheTextWithTheStandardCrc) {
    // The value commonly quoted for checking a CRC-32 implementation, so the checksum agrees with
    // other tools and not just with itself.
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);
}

TEST(TextSource, IsOneUnnamedLine) {
    SourceFile source(Value("say 'interpreted'"));
    EXPECT_EQ(source.name, "->nil<-");
    EXPECT_FALSE(source.chilled);
    EXPECT_EQ(LinesOf(source), (std::vector<std::string>{"say 'interpreted'"}));
    EXPECT_EQ(source.Line(2, false), nullptr);
}

TEST(TextSource, NoSourceAtAllHasNoLines) {
    // The static forms accept a null source, so callers need no test of their own.
    EXPECT_EQ(SourceFile::LineCount(nullptr), 0);
    EXPECT_EQ(SourceFile::Line(nullptr, 1, true), nullptr);
    SourceFile builtinClassSource;
    EXPECT_TRUE(builtinClassSource.name.empty());
    EXPECT_EQ(SourceFile::LineCount(&builtinClassSource), 0);
}
