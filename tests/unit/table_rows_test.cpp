#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "collection_test_support.h"
#include "collections/table.h"
#include "collections/vector_family.h"
#include "values/exception.h"

namespace {

TableClassInstance& TableOf(const Value& held) {
    return *static_cast<TableClassInstance*>(FindInstance(held.instanceId));
}

// The rows' cells, "|" between cells and ";" between rows; "!" marks a row that is no VECTOR.
std::string RowsOf(TableClassInstance& table) {
    std::string out;
    for (int i = 0; i < table.ElementCount(); ++i) {
        if (i) out += ";";
        auto* row = dynamic_cast<VectorClassInstance*>(FindInstance(table.ElementAt(i).instanceId));
        if (!row) {
            out += "!";
            continue;
        }
        for (int c = 0; c < row->ElementCount(); ++c) out += (c ? "|" : "") + row->ElementAt(c).str();
    }
    return out;
}

// "NAME arg arg": blank-separated arguments, "''" the empty text, "v" a VECTOR holding x and y.
std::string Send(const Value& held, const std::string& text) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    const Value name(word);
    ValueList args;
    while (in >> word) {
        if (word == "v") {
            args.push_back(NewCollectionOf("VECTOR"));
            ValueList xy{Value("x"), Value("y")};
            AggregateOf(args.back()).AppendAll(xy);
        } else {
            args.emplace_back(word == "''" ? std::string() : word);
        }
    }
    Value result;
    try {
        TableOf(held).InvokeMethod(result, name, args);
    } catch (const ExecutorException& e) {
        return "E" + std::to_string(e.errorNumber);
    }
    return result.instanceId == held.instanceId ? "self" : result.str();
}

struct RowCase {
    const char* call;
    bool filled;  // the rows 1|2 and 3|4 beforehand, else none
    const char* answer;
    const char* rows;
};

}  // namespace

TEST(TableRows, EveryRowIsAVectorFittedToTheWidthAndRowNumbersPastTheRowsFail) {
    const RowCase cases[] = {
        // On an empty table the checks have no row limit: every row number is out of range.
        {"RESIZE 5", false, "E59", ""},
        {"RESIZE 0", false, "E40", ""},
        {"GETVALUE 1 1", false, "E59", ""},
        {"SETVALUE 1 1 z", false, "E59", ""},
        {"ROWCONTAINS 1 z", false, "E59", ""},
        {"GETAT 1", false, "E59", ""},
        {"REMOVEAT 1", false, "E59", ""},
        {"RESIZE 1", true, "self", "1|2"},
        {"RESIZE 3", true, "E40", "1|2;3|4"},
        // The list's own ways of storing a plain value are not the table's.
        {"ADD z", true, "E54", "1|2;3|4"},
        {"ADDFIRST z", true, "E54", "1|2;3|4"},
        {"SETAT 1 z", true, "E40", "1|2;3|4"},
        {"INSERTAT 1 z", true, "E40", "1|2;3|4"},
        {"ADDSTEM s", false, "self", "|"},
        {"ADDDELIMITEDSTRING a,b,c ,", false, "self", "a|b"},
        {"ADDDELIMITEDSTRING '' ,", false, "self", "|"},
        {"ADDAGGREGATE v", true, "self", "1|2;3|4;x|y"},
        {"INSERTAT 1 v", true, "self", "x|y;1|2;3|4"},
        {"SETAT 2 v", true, "self", "1|2;x|y"},
        {"SETAT 3 v K", true, "self", "1|2;3|4;x|y"},
        {"SETCOLUMN 2 v", true, "self", "1|x;3|y"},
        {"SETVALUE 2 2 z", true, "4", "1|2;3|z"},
        {"SETVALUE 2 3 z", true, "E40", "1|2;3|4"},
    };
    for (const RowCase& c : cases) {
        const Value table = NewCollectionOf("TABLE");
        ValueList headings{Value("A"), Value("B")};
        Value ignored;
        TableOf(table).Initialize(ignored, headings);
        if (c.filled) {
            Send(table, "ADDDELIMITEDSTRING 1,2 ,");
            Send(table, "ADDDELIMITEDSTRING 3,4 ,");
        }
        EXPECT_EQ(Send(table, c.call), c.answer) << c.call;
        EXPECT_EQ(RowsOf(TableOf(table)), c.rows) << c.call;
    }
}
