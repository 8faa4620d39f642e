/*
 * Checks the tables of built-in classes as plain data, without creating an instance: which names
 * lead to which id, which ids have a class object and which method names an id registers. A class
 * name is first turned into an id, and the id then selects the method names. The tests share no
 * state and need no order. The totals are written out as numbers, so adding or removing a class
 * name or a method name means changing them here too.
 */
#include "classes/builtin_class_tables.h"

#include <gtest/gtest.h>

#include <string>

TEST(BuiltinClassTables, FortyOneNamesForThirtyFourIdsAndThirtyNineClassObjects) {
    int names = 0, objects = 0;
    // Indexed by id, which relies on kVectorClass being the highest one.
    bool seen[kVectorClass + 1] = {};
    for (const BuiltinClassName& row : BuiltinClassIds()) {
        ++names;
        // Counted once per name, so each alias adds an object of its own. Of the 41 names two have
        // none, BYTEFILE and COMPARATOR, which leaves 39.
        objects += HasClassObject(row.id);
        seen[row.id] = true;
        EXPECT_EQ(BuiltinClassIdOf(row.name), row.id) << row.name;
    }
    EXPECT_EQ(names, 41);
    EXPECT_EQ(objects, 39);
    // Every id must have been reached by at least one name.
    for (int id = kAggregateClass; id <= kVectorClass; ++id) EXPECT_TRUE(seen[id]) << id;
    EXPECT_FALSE(HasClassObject(kByteFileClass));
    EXPECT_FALSE(HasClassObject(kComparatorClass));
    // Names are matched whole and in upper case, so neither a lower-case spelling nor a longer
    // word finds a class.
    EXPECT_EQ(BuiltinClassIdOf("vector"), kNoBuiltinClass);
    EXPECT_EQ(BuiltinClassIdOf("VECTORS"), kNoBuiltinClass);
    EXPECT_EQ(BuiltinClassIdOf(""), kNoBuiltinClass);
}

// Nine names lead to three ids here: four to the drive context, four to the folder context and one
// to the context vector.
TEST(BuiltinClassTables, AliasesShareTheirClassesId) {
    const std::pair<const char*, BuiltinClassId> aliases[] = {
        {"STACKTRACE", kContextVectorClass},       {"DISK", kDriveContextClass},
        {"DISKCONTEXT", kDriveContextClass},       {"DRIVE", kDriveContextClass},
        {"DRIVECONTEXT", kDriveContextClass},      {"DIRECTORY", kFolderContextClass},
        {"DIRECTORYCONTEXT", kFolderContextClass}, {"FOLDER", kFolderContextClass},
        {"FOLDERCONTEXT", kFolderContextClass},
    };
    for (const auto& [name, id] : aliases) EXPECT_EQ(BuiltinClassIdOf(name), id) << name;
}

// A count of 0 is a valid entry: three of the ids register no method names at all.
TEST(BuiltinClassTables, EachClassRegistersItsCountOfDistinctNames) {
    const std::pair<BuiltinClassId, size_t> counts[] = {
        {kAggregateClass, 0},
        {kBitVectorClass, 24},
        {kByteFileClass, 0},
        {kCharacterVectorClass, 15},
        {kClipboardClass, 3},
        {kComparatorClass, 0},
        {kConsoleClass, 8},
        {kContextVectorClass, 4},
        {kDriveContextClass, 8},
        {kExceptionClass, 6},
        {kExternalClass, 2},
        {kFileClass, 13},
        {kFolderContextClass, 9},
        {kInLineFileClass, 47},
        {kInOutLineFileClass, 52},
        {kInstreamClass, 4},
        {kListClass, 44},
        {kMapClass, 21},
        {kMathClass, 56},
        {kOrderedVectorClass, 34},
        {kOutLineFileClass, 48},
        {kOutstreamClass, 4},
        {kPatternClass, 3},
        {kPatternMatchClass, 4},
        {kQueueClass, 50},
        {kSetClass, 37},
        {kSocketClass, 12},
        {kStackClass, 48},
        {kSystemClass, 3},
        {kSystemPropertyMapClass, 21},
        {kTableClass, 33},
        {kTreeClass, 13},
        {kWideCharacterVectorClass, 14},
        {kVectorClass, 44},
    };
    for (const auto& [id, count] : counts) EXPECT_EQ(MethodNamesOf(id).Names().size(), count) << id;
    // The id for "no class" gives an empty set, so a caller can ask for its names without testing
    // the id first.
    EXPECT_TRUE(MethodNamesOf(kNoBuiltinClass).Names().empty());
}

// Most pairs set a class against a near relative, to catch a name that slipped into the wrong
// table: POP belongs to the stack but not to the vector. GETAT and getat show that a method name
// must come in upper case.
TEST(BuiltinClassTables, TheTablesDecideWhichNamesAClassAnswers) {
    struct Case {
        BuiltinClassId id;
        const char* name;
        bool registered;
    };
    const Case cases[] = {
        {kStackClass, "POP", true},
        {kVectorClass, "POP", false},
        {kQueueClass, "PULLFIRST", true},
        {kListClass, "PULLFIRST", false},
        {kListClass, "GETAT", true},
        {kListClass, "getat", false},
        {kWideCharacterVectorClass, "INITIALIZE", false},
        {kCharacterVectorClass, "INITIALIZE", true},
        {kCharacterVectorClass, "TONARROWSTRING", false},
        {kInstreamClass, "WRITELINE", false},
        {kOutstreamClass, "READLINE", false},
        {kConsoleClass, "WRITELINE", true},
        {kSetClass, "UNION", true},
        {kOrderedVectorClass, "UNION", false},
        {kOrderedVectorClass, "REMOVE", true},
        {kVectorClass, "REMOVE", false},
        {kSystemPropertyMapClass, "TOHTMLTABLESTRING", true},
        {kMathClass, "E", true},
        {kAggregateClass, "SIZE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MethodNamesOf(c.id).Contains(c.name), c.registered) << c.id << " " << c.name;
}
