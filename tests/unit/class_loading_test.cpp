// Loading user classes from class files: the class name of a path, the method index, the base
// loaded while the class is parsed, PREINITIALIZE, and the errors of a failed load.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "classes/class_registry.h"
#include "platform/environment.h"
#include "scratch_folder.h"
#include "scripted_classes.h"
#include "values/exception.h"

namespace {

// A slash, a backslash or a drive colon can end the folder part, and the last of them counts:
// "a/b\\c.zav" gives C. The name then runs to the first dot, not the last, so "My.Class.zav" gives
// MY. It is put in upper case unless keepCase is set. A path with nothing after its last separator
// gives an empty name, not an error.
TEST(ClassNameFromPath, TakesTheBaseNameBeforeItsFirstDot) {
    const struct {
        const char* path;
        bool keepCase;
        const char* name;
    } cases[] = {
        {"/home/me/My.Class.zav", false, "MY"},
        {"C:abc.zav", false, "ABC"},
        {"abc", false, "ABC"},
        {"lib/My.zav", true, "My"},
        {"dir\\sub\\Win.zav", false, "WIN"},
        {"a/b\\c.zav", false, "C"},
        {"", false, ""},
        {"/trailing/", false, ""},
    };
    for (const auto& c : cases) {
        Value name;
        EXPECT_EQ(ClassNameFromPath(name, Value(c.path), c.keepCase), c.name) << c.path;
    }
}

// A class prepared from lines in memory.
struct MemoryClass {
    // The lines go straight into the class's source, so no file is read and line numbers count
    // from the first string.
    explicit MemoryClass(const std::vector<std::string>& lines) : cls(Value("MEMORY")) {
        cls.source.name = Value("memory.zav");
        for (const std::string& line : lines) cls.source.lines.push_back(Value(line));
        // Only one stderr capture can be open at a time, so it is begun and ended around this
        // single call. The captured report is kept to explain a failed assertion.
        testing::internal::CaptureStderr();
        ok = PrepareClass(&cls);
        report = testing::internal::GetCapturedStderr();
    }
    // The source line where the method's body begins, "end" past the last clause, "-" for none.
    std::string StartOf(const char* method) const {
        const int index = cls.FindMethod(Value(method));
        if (index < 0) return "-";
        // An index equal to the number of clauses is possible for a method with nothing after it,
        // so it must be caught before the vector is indexed.
        if (index >= static_cast<int>(cls.clauses.size())) return "end";
        return std::to_string(cls.clauses[static_cast<size_t>(index)].line);
    }
    ClassDefinition cls;
    bool ok = false;
    std::string report;
};

TEST(ClassPreparation, MethodsStartAfterTheirLabelsOrAfterAMethodClause) {
    MemoryClass source({
        "/* a class */",  // 1
        "class",          // 2
        "first: method",  // 3
        "  return 1",     // 4
        "second:",        // 5
        "third:",         // 6
        "  return 2",     // 7
        "first:",         // 8
        "  return 3",     // 9
        "last: method",   // 10
        "trailing:",      // 11
        "extra:",         // 12
    });
    ASSERT_TRUE(source.ok) << source.report;
    EXPECT_EQ(source.StartOf("FIRST"), "4");
    EXPECT_EQ(source.StartOf("SECOND"), "7");
    EXPECT_EQ(source.StartOf("THIRD"), "7");
    EXPECT_EQ(source.StartOf("LAST"), "11");
    EXPECT_EQ(source.StartOf("TRAILING"), "-");
    EXPECT_EQ(source.StartOf("EXTRA"), "-");
    // Names are stored in upper case and compared exactly, so a caller has to pass the upper case
    // form even though the source wrote "first".
    EXPECT_TRUE(source.cls.DefinesMethod(Value("FIRST")));
    EXPECT_FALSE(source.cls.DefinesMethod(Value("first")));
}

// Names are put in upper case and keep their order. A trailing dot marks a stem: the name lists
// keep it as "U.", but the static stem pool is keyed by "U" without the dot. A static simple
// variable exists as soon as the class is prepared and starts as the empty string.
TEST(ClassPreparation, DeclarationsBecomeTheClasssOwn) {
    MemoryClass source({"class", "local a b.", "shared s", "static t u.", "m:", "return"});
    ASSERT_TRUE(source.ok) << source.report;
    EXPECT_EQ(source.cls.localNames, (std::vector<Value>{Value("A"), Value("B.")}));
    EXPECT_EQ(source.cls.sharedNames, (std::vector<Value>{Value("S")}));
    EXPECT_EQ(source.cls.staticNames, (std::vector<Value>{Value("T"), Value("U.")}));
    const Value* t = source.cls.staticPools.simple.Find("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(*t, "");
    EXPECT_NE(source.cls.staticPools.stem.Find("U"), nullptr);
}

// PrepareClass answers false and leaves the number in errorNumber instead of throwing. The scan
// error, an unclosed quote, gives 6 and the parse errors give 49. Two cases have a preinitialize
// method after the bad line, yet the error stays that of the parse.
TEST(ClassPreparation, ScanAndParseErrorsFailThePreparation) {
    const struct {
        std::vector<std::string> lines;
        int error;
    } cases[] = {
        {{"say 'open"}, 6},
        {{"x = 1 +* 2", "preinitialize:", "return 'never'"}, 49},
        {{"numeric", "preinitialize:", "return 'never'"}, 49},
    };
    for (const auto& c : cases) {
        MemoryClass source(c.lines);
        EXPECT_FALSE(source.ok) << c.lines[0];
        EXPECT_EQ(source.cls.errorNumber, c.error) << c.lines[0];
        EXPECT_FALSE(source.report.empty()) << c.lines[0];
    }
}

// Class files in a scratch folder that ZAVPATH names.
class ClassFilesTest : public ScriptedClasses {
  protected:
    void SetUp() override {
        ScriptedClasses::SetUp();
        // Read before it is overwritten on the next line; an empty optional means that the
        // variable was not set, which differs from set to an empty text.
        saved_ = platform::GetEnvironmentVariable("ZAVPATH");
        platform::SetEnvironmentVariable("ZAVPATH", folder_.path());
    }
    void TearDown() override {
        if (saved_) {
            platform::SetEnvironmentVariable("ZAVPATH", *saved_);
        } else {
            platform::UnsetEnvironmentVariable("ZAVPATH");
        }
        // The class map is shared by the tests of one process, so the names a test recorded are
        // taken out again, before the base fixture is torn down.
        for (const char* name : loaded_) UserClassMap().erase(Value(name));
        ScriptedClasses::TearDown();
    }
    void WriteClass(const std::string& name, const std::string& text) { folder_.Write(name + ".zav", text); }
    // The error of a failed FindOrLoadClass, as "number: text".
    std::string LoadError(const std::string& name) {
        // The capture is ended on the failing path as well as on the successful one, since a
        // capture left open would make the next CaptureStderr abort the run.
        testing::internal::CaptureStderr();
        try {
            FindOrLoadClass(Value(name));
        } catch (const ExecutorException& e) {
            testing::internal::GetCapturedStderr();
            const std::string folder = folder_.path() + "/";
            std::string text = e.text.str();
            // The scratch folder's path is not known in advance, so it becomes "./" to allow fixed
            // expected texts. The loop is needed because one error can name several files, as the
            // cyclic case does.
            for (size_t at; (at = text.find(folder)) != std::string::npos;)
                text.replace(at, folder.size(), "./");
            return std::to_string(e.errorNumber) + ": " + text;
        }
        testing::internal::GetCapturedStderr();
        // This cannot match any "number: text", so a load that succeeds unexpectedly shows up as a
        // plain mismatch.
        return "loaded";
    }
    ClassDefinition* Load(const char* name) {
        // Recorded before the load, so TearDown knows the name even if FindOrLoadClass throws.
        loaded_.push_back(name);
        return FindOrLoadClass(Value(name));
    }

    ScratchFolder folder_;
    std::optional<std::string> saved_;
    // Holds bare pointers, so what goes in must live until TearDown, as string literals do.
    std::vector<const char*> loaded_;
};

// Only the subclass is asked for; its extends clause brings in the base. The later request for
// LBASE must answer the very object that sub->baseClass points to. Depth counts the steps up to a
// class without a base, here 0 for LBASE and 1 for LSUB.
TEST_F(ClassFilesTest, TheBaseIsLoadedWhileTheClassIsParsed) {
    WriteClass("LBASE", "/* */\nclass\nm: return 1\n");
    WriteClass("LSUB", "/* */\nclass extends lbase explicitly\nm: return 2\n");
    ClassDefinition* sub = Load("lsub");
    // The base came in through LSUB and not through Load, so its name has to be recorded by hand
    // for TearDown.
    loaded_.push_back("LBASE");
    ClassDefinition* base = FindOrLoadClass(Value("LBASE"));
    EXPECT_EQ(sub->baseClass, base);
    EXPECT_EQ(sub->depth, 1);
    EXPECT_EQ(base->depth, 0);
    EXPECT_EQ(base->derivedClasses, 1);
    EXPECT_EQ(sub->initializeBaseExplicitly, 1);
    EXPECT_EQ(sub->name, "LSUB");
    EXPECT_EQ(sub->SourceName().str(), folder_.path() + "/LSUB.zav");
}

// PREINITIALIZE runs without an instance and without arguments. A text it returns is a note that
// fails the load with error 57. The message repeats the class name as the caller wrote it, "LPre",
// while the file found is LPRE.zav.
TEST_F(ClassFilesTest, PreinitializeRunsOnceAtLoadingAndItsNoteFailsTheLoad) {
    WriteClass("LPRE", "/* */\nclass\npreinitialize:\nreturn 'not today'\n");
    Body("LPRE", "PREINITIALIZE", [](Instance* self, ValueList& args) {
        EXPECT_EQ(self, nullptr);
        EXPECT_TRUE(args.empty());
        return Value("not today");
    });
    EXPECT_EQ(LoadError("LPre"),
              "57: Class: LPre\nSource file: ./LPRE.zav\nPreinitialize method note: not today");
    EXPECT_FALSE(IsLoaded("LPRE"));
    // Not registered: the next request loads the class afresh.
    Body("LPRE", "PREINITIALIZE", [](Instance*, ValueList&) { return NilValue; });
    // The body now returns NilValue, which counts as no note, so this load succeeds.
    Load("LPRE");
    EXPECT_TRUE(IsLoaded("LPRE"));
    Load("LPRE");
    // Three requests after the setup leave two entries: one from the failed load and one from the
    // successful one. The last request finds the registered class and does not run the method
    // again.
    EXPECT_EQ(Log(), (std::vector<std::string>{"LPRE.PREINITIALIZE", "LPRE.PREINITIALIZE"}));
}

// A parse error ends the load before PREINITIALIZE, so the error is 49 and carries no note, and
// the class is not registered.
TEST_F(ClassFilesTest, AClassThatFailsToParseRunsNothing) {
    WriteClass("LBAD", "/* */\nclass\nnumeric\npreinitialize:\nreturn ''\n");
    EXPECT_EQ(LoadError("LBAD"), "49: Class: LBAD\nSource file: ./LBAD.zav");
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(IsLoaded("LBAD"));
}

// While its own PREINITIALIZE runs, the class can already be found by name: the nested
// FindOrLoadClass neither reports a cycle nor runs the method a second time, as the single log
// entry shows. Clearing the only instance brings refcount back to 0, and that must not unload a
// class whose load is still going on.
TEST_F(ClassFilesTest, APreinitializeThatEndsAnInstanceOfItsClassLeavesItLoaded) {
    WriteClass("LSELF", "/* */\nclass\npreinitialize:\nreturn ''\nfinalize:\nreturn\n");
    Body("LSELF", "PREINITIALIZE", [](Instance*, ValueList&) {
        Value made(CreateInstance(FindOrLoadClass(Value("LSELF"))));
        made.Clear();
        return Value("");
    });
    ClassDefinition* cls = Load("LSELF");
    EXPECT_TRUE(IsLoaded("LSELF"));
    EXPECT_EQ(cls->refcount, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"LSELF.PREINITIALIZE"}));
}

// The text grows by a "Class:" and a "Source file:" line for each class entered. For LCYCA the
// loader opens LCYCA.zav, then LCYCB.zav, then meets lcyca while it is still being loaded, and
// adds the chain LCYCA -> LCYCB -> LCYCA. A missing file and a cycle share error 51. LDECL fails
// with 55 because X is declared both local and shared.
TEST_F(ClassFilesTest, FailedLoadsNameWhatIsMissingOrCyclic) {
    WriteClass("LORPHAN", "/* */\nclass extends lnowhere\n");
    WriteClass("LCYCA", "/* */\nclass extends lcycb\n");
    WriteClass("LCYCB", "/* */\nclass extends lcyca\n");
    WriteClass("LLOOP", "/* */\nclass extends lloop\n");
    WriteClass("LDECL", "/* */\nclass\nlocal x\nshared x\n");
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"LNOWHERE", "51: Class: LNOWHERE"},
        {"LOrphan", "51: Class: LOrphan\nSource file: ./LORPHAN.zav\nClass: lnowhere"},
        {"LCYCA",
         "51: Class: LCYCA\nSource file: ./LCYCA.zav\nClass: lcycb\nSource file: ./LCYCB.zav\nClass: lcyca\n"
         "Cyclic EXTENDS: LCYCA -> LCYCB -> LCYCA"},
        {"LLOOP", "51: Class: LLOOP\nSource file: ./LLOOP.zav\nClass: lloop\nCyclic EXTENDS: LLOOP -> LLOOP"},
        {"LDECL", "55: Class: LDECL\nSource file: ./LDECL.zav\nSymbol: X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadError(c.name), c.error) << c.name;
        EXPECT_TRUE(UserClassMap().empty() || !IsLoaded(c.name)) << c.name;
    }
    // Asked again at the end because a class can also be entered as the base of another, as LCYCB
    // is from LCYCA, and must not stay behind half loaded.
    for (const char* name : {"LORPHAN", "LCYCA", "LCYCB", "LLOOP", "LDECL"})
        EXPECT_FALSE(IsLoaded(name)) << name;
}

// The folder plays no part in the key. The full path to other/LTWIN.zav comes down to LTWIN, which
// is already registered, so the first class is answered and the second file's method never
// appears.
TEST_F(ClassFilesTest, TheKeyIsTheBaseNameSoASecondFileOfThatNameGivesTheFirstClass) {
    WriteClass("LTWIN", "/* */\nclass\nfirst: return 1\n");
    folder_.MakeFolder("other");
    folder_.Write("other/LTWIN.zav", "/* */\nclass\nsecond: return 2\n");
    ClassDefinition* first = Load("LTWIN");
    ClassDefinition* second = FindOrLoadClass(Value(folder_.path() + "/other/LTWIN.zav"));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->DefinesMethod(Value("FIRST")));
}

}  // namespace
