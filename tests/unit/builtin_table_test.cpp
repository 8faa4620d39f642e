#include "builtins/builtin_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "values/exception.h"

namespace {

TEST(BuiltinTable, IsSortedByUnsignedBytes) {
    for (int i = 1; i < kBuiltinFunctionCount; ++i) {
        EXPECT_LT(std::strcmp(BuiltinFunctionTable[i - 1].name, BuiltinFunctionTable[i].name), 0)
            << BuiltinFunctionTable[i].name;
    }
}

TEST(BuiltinTable, FindsNamesInAnyCase) {
    struct FindCase {
        const char* name;
        int row;
    };
    const FindCase cases[] = {
        {"abbrev", 0},
        {"Abbrev", 0},
        {"ABBREV", 0},
        {"CENTER", 10},
        {"centre", 11},
        {"ERRORTEXT", 27},
        {"lower", 43},
        {"max", 44},
        {"Value", 72},
        {"X2B", 79},
        {"x2d", 81},
        {"XRANGE", 82},
        {"XYZ", -1},
        {"", -1},
        {"ABBREVX", -1},
        {"ABBRE", -1},
        {"A", -1},
        {"\x81"
         "BS",
         -1},
        {"zzzz", -1},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(FindBuiltinFunction(Value(c.name)), c.row) << c.name;
    }
    for (int i = 0; i < kBuiltinFunctionCount; ++i) {
        EXPECT_EQ(FindBuiltinFunction(Value(BuiltinFunctionTable[i].name)), i);
    }
}

TEST(BuiltinTable, CenterAndCentreShareOneBody) {
    EXPECT_EQ(BuiltinFunctionTable[10].handler, BuiltinFunctionTable[11].handler);
    for (int i = 0; i < kBuiltinFunctionCount; ++i) {
        if (i == 10 || i == 11) continue;
        for (int j = i + 1; j < kBuiltinFunctionCount; ++j) {
            if (j == 10 || j == 11) continue;
            EXPECT_NE(BuiltinFunctionTable[i].handler, BuiltinFunctionTable[j].handler)
                << BuiltinFunctionTable[i].name << " " << BuiltinFunctionTable[j].name;
        }
    }
}

TEST(BuiltinTable, CallHandsBackTheBodysResult) {
    ValueList args{Value("40")};
    Value result("old");
    CallBuiltinFunction(result, FindBuiltinFunction(Value("ERRORTEXT")), args);
    EXPECT_EQ(result.str(), "Incorrect call to routine");
}

}  // namespace
