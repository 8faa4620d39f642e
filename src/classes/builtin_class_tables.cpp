/*
 * Holds the names of the built-in classes and their methods as constant text and answers lookups
 * on them. A class name leads by binary search to an id, and the id indexes an array of
 * method-name tables. That array is built once, on the first request, by splitting each row's
 * blank-separated lists and merging the class's own names with a shared list. Names are matched
 * byte for byte, so callers must pass upper case.
 */
#include "classes/builtin_class_tables.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Must stay in byte order of the names, since BuiltinClassIdOf searches it by halves: a row out of
// place can make its own name or others impossible to find. Rows with the same id are aliases, as
// DISK and DRIVE are.
constexpr BuiltinClassName kClassNames[] = {
    {"AGGREGATE", kAggregateClass},
    {"BITVECTOR", kBitVectorClass},
    {"BYTEFILE", kByteFileClass},
    {"CHARACTERVECTOR", kCharacterVectorClass},
    {"CLIPBOARD", kClipboardClass},
    {"COMPARATOR", kComparatorClass},
    {"CONSOLE", kConsoleClass},
    {"CONTEXTVECTOR", kContextVectorClass},
    {"DIRECTORY", kFolderContextClass},
    {"DIRECTORYCONTEXT", kFolderContextClass},
    {"DISK", kDriveContextClass},
    {"DISKCONTEXT", kDriveContextClass},
    {"DRIVE", kDriveContextClass},
    {"DRIVECONTEXT", kDriveContextClass},
    {"EXCEPTION", kExceptionClass},
    {"EXTERNALCLASS", kExternalClass},
    {"FILE", kFileClass},
    {"FOLDER", kFolderContextClass},
    {"FOLDERCONTEXT", kFolderContextClass},
    {"INLINEFILE", kInLineFileClass},
    {"INOUTLINEFILE", kInOutLineFileClass},
    {"INSTREAM", kInstreamClass},
    {"LIST", kListClass},
    {"MAP", kMapClass},
    {"MATH", kMathClass},
    {"ORDEREDVECTOR", kOrderedVectorClass},
    {"OUTLINEFILE", kOutLineFileClass},
    {"OUTSTREAM", kOutstreamClass},
    {"PATTERN", kPatternClass},
    {"PATTERNMATCH", kPatternMatchClass},
    {"QUEUE", kQueueClass},
    {"SET", kSetClass},
    {"SOCKET", kSocketClass},
    {"STACK", kStackClass},
    {"STACKTRACE", kContextVectorClass},
    {"SYSTEM", kSystemClass},
    {"SYSTEMPROPERTYMAP", kSystemPropertyMapClass},
    {"TABLE", kTableClass},
    {"TREE", kTreeClass},
    {"VECTOR", kVectorClass},
    {"WIDECHARACTERVECTOR", kWideCharacterVectorClass},
};

// The names of every sequence collection; several tables end with them.
constexpr std::string_view kAggregateNames =
    "ADD ADDAGGREGATE ADDLAST ADDDELIMITEDSTRING ADDFIRST ADDSTEM ADDSYSTEMQUEUE AVERAGE COPYAGGREGATE "
    "CONTAINS COUNT EXCHANGE EXISTS FIND GETFIRST GETLAST INSERTAT ISEMPTY ISNONEMPTY JOIN MAX MAXLENGTH "
    "MEAN MIN MINLENGTH REMOVEALL REMOVEAT REMOVEFIRST REMOVELAST REMOVEMULTIPLE RESIZE SETAT "
    "STANDARDDEVIATION SUM TODELIMITEDSTRING TOHTMLSTRING TOSTEM TOSTRING TOSYSTEMQUEUE TOXMLSTRING VARIANCE "
    "INITIALIZE GETAT SIZE";

// MAP and SYSTEMPROPERTYMAP take this list and add no names of their own, so a change here reaches
// both.
constexpr std::string_view kMapNames =
    "ADD ADDMAP COMPARATOR CONTAINS COPYMAP GETAT GETINDICES INITIALIZE ISEMPTY ISNONEMPTY JOIN REMOVEAT "
    "SETAT SIZE TODELIMITEDSTRING TOHTMLSTRING TOHTMLTABLESTRING TOSTEM TOSTRING TOSYSTEMQUEUE TOXMLSTRING";

// The names ORDEREDVECTOR and SET share (REMOVE and COMPARATOR among them; COUNT is ORDEREDVECTOR's).
constexpr std::string_view kOrderedNames =
    "ADD ADDAGGREGATE ADDDELIMITEDSTRING ADDSTEM ADDSYSTEMQUEUE AVERAGE COMPARATOR CONTAINS COPYAGGREGATE "
    "EXISTS FIND GETAT INITIALIZE ISEMPTY ISNONEMPTY JOIN MAX MAXLENGTH MEAN MIN MINLENGTH REMOVE REMOVEALL "
    "SIZE STANDARDDEVIATION SUM TODELIMITEDSTRING TOHTMLSTRING TOSTEM TOSTRING TOSYSTEMQUEUE TOXMLSTRING "
    "VARIANCE";

// Each class's names, separated by blanks: its own, then a list that several tables hold.
struct MethodNameRow {
    BuiltinClassId id;
    // Either list may be empty, and a name may stand in both. The text must live for the whole
    // run, because the built tables keep views into it, not copies.
    std::string_view own;
    std::string_view shared;
};

// The id decides where a row's names go, so the order of rows is free. An id without a row keeps
// an empty table and nothing reports it, so a new class with methods needs its row here as well as
// one in kClassNames.
constexpr MethodNameRow kMethodNameRows[] = {
    {kBitVectorClass,
     "ALLOFF ALLON AND ANYON COUNT EXCLUSIVEOR FLIPAT FLIPALL FROMSTRING GETAT GETMULTIPLE GETMULTIPLEBYTES "
     "INITIALIZE OR RESETAT RESETALL RESIZE SETAT SETALL SETMULTIPLE SETMULTIPLEBYTES SIZE TOBYTESTRING "
     "TOSTRING",
     ""},
    {kCharacterVectorClass,
     "INITIALIZE ADDSTRING ADDWIDECHARACTERVECTOR ADDWIDENETWORKCHARACTERVECTOR GETAT INSERTAT INSERTWIDEAT "
     "REMOVEALL REMOVEAT REMOVEMULTIPLE SETAT SIZE TOWIDECHARACTERVECTOR TOSTRING "
     "TOWIDENETWORKCHARACTERVECTOR",
     ""},
    {kClipboardClass, "GETTEXT SETTEXT TOSTRING", ""},
    {kConsoleClass, "HASINPUT READCHARACTERS READLINE READLN EMIT PRINTLN WRITECHARACTERS WRITELINE", ""},
    {kContextVectorClass, "INITIALIZE GETAT SIZE PRINT", ""},
    {kDriveContextClass, "GETFOLDERS EXISTS INITIALIZE POP PULL PUSH TODETAILEDSTRING TOSTRING", ""},
    {kExceptionClass, "DESCRIPTION INITIALIZE INSTRUCTION NAME STATE TOSTRING", ""},
    {kExternalClass, "INITIALIZE PERFORM", ""},
    {kFileClass,
     "EXISTS GETDIRECTORYPATH GETEXTENSION GETFULLPATHNAME GETNAME GETNAMEANDEXTENSION INITIALIZE "
     "ISDIRECTORY ISFILE ISREADONLY ISWRITEABLE TODETAILEDSTRING TOSTRING",
     ""},
    {kFolderContextClass, "GETFILES GETSUBFOLDERS EXISTS INITIALIZE POP PULL PUSH TODETAILEDSTRING TOSTRING",
     ""},
    {kInLineFileClass, "INITIALIZE LOCATE READLINE READLN", kAggregateNames},
    {kInOutLineFileClass,
     "EMIT INITIALIZE PERMITWRITEATEND PRINTLN WRITELINE LOCATETOREAD LOCATETOWRITE READLINE READLN",
     kAggregateNames},
    {kInstreamClass, "HASINPUT READCHARACTERS READLINE READLN", ""},
    {kListClass, "", kAggregateNames},
    {kMapClass, "", kMapNames},
    {kMathClass,
     "INITIALIZE ARCCOSECANT ARCCOSINE ARCCOTANGENT ARCSECANT ARCSINE ARCTANGENT BERNOULLINUMBER "
     "CONVERTDEGREESTORADIANS CONVERTRADIANSTODEGREES COSECANT COSINE COTANGENT E FACTORIAL GAMMA "
     "HYPERBOLICCOSECANT HYPERBOLICCOSINE HYPERBOLICCOTANGENT HYPERBOLICSECANT HYPERBOLICSINE "
     "HYPERBOLICTANGENT INVERSEFACTORIAL INVERSEHYPERBOLICCOSECANT INVERSEHYPERBOLICCOSINE "
     "INVERSEHYPERBOLICCOTANGENT INVERSEHYPERBOLICSECANT INVERSEHYPERBOLICSINE INVERSEHYPERBOLICTANGENT "
     "NATURALLOGARITHM NATURALPOWER PHI PI POWER SECANT SINE TANGENT ARCCOS ARCCOT ARCCSC ARCSEC ARCSIN "
     "ARCTAN COS COT COSH COTH CSC CSCH LN SEC SECH SIN SINH TAN TANH",
     ""},
    {kOrderedVectorClass, "COUNT", kOrderedNames},
    {kOutLineFileClass, "EMIT INITIALIZE PERMITWRITEATEND PRINTLN WRITELINE", kAggregateNames},
    {kOutstreamClass, "EMIT PRINTLN WRITECHARACTERS WRITELINE", ""},
    {kPatternClass, "INITIALIZE SEARCH TOSTRING", ""},
    {kPatternMatchClass, "OFFSET WIDTH SEGMENTS TOSTRING", ""},
    {kQueueClass, "FIRST LAST PULLFIRST PULLLAST PUSHFIRST PUSHLAST", kAggregateNames},
    {kSetClass, "DIFFERENCE INTERSECTION NONINTERSECTION UNION", kOrderedNames},
    {kSocketClass,
     "BIND CLOSE CONVERT GETERRORCODE GETHOSTIP GETHOSTNAME HOSTINFORMATION INITIALIZE RECEIVE RECEIVEFROM "
     "SEND SENDTO",
     ""},
    {kStackClass, "POP PULL PUSH TOP", kAggregateNames},
    {kSystemClass, "GETDRIVES INITIALIZE TOSTRING", ""},
    {kSystemPropertyMapClass, "", kMapNames},
    {kTableClass,
     "ADDAGGREGATE ADDDELIMITEDSTRING ADDDELIMITEDSTRINGAGGREGATE ADDSTEM ADDSYSTEMQUEUE COLUMNCONTAINS "
     "GETAT GETCOLUMN GETHEADING GETHEADINGS GETVALUE INITIALIZE INSERTAT ISEMPTY ISNONEMPTY JOIN REMOVEAT "
     "REMOVEALL RESIZE ROWCONTAINS SETAT SETCOLUMN SETHEADING SETHEADINGS SETVALUE SIZE TODELIMITEDSTRING "
     "TOHTMLSTRING TOSTEM TOSTRING TOSYSTEMQUEUE TOXMLSTRING WIDTH",
     ""},
    {kTreeClass,
     "GETCHILD GETCONTENT GETSUCCESSOR HASCHILD HASCONTENT HASSUCCESSOR INITIALIZE SETCHILD SETCONTENT "
     "SETSUCCESSOR TOHTMLSTRING TOSTRING TOXMLSTRING",
     ""},
    {kWideCharacterVectorClass,
     "ADDSTRING ADDWIDECHARACTERVECTOR ADDWIDENETWORKCHARACTERVECTOR GETAT INSERTAT INSERTWIDEAT REMOVEALL "
     "REMOVEAT REMOVEMULTIPLE SETAT SIZE TONARROWSTRING TOSTRING TOWIDENETWORKCHARACTERVECTOR",
     ""},
    {kVectorClass, "", kAggregateNames},
};

// For "POP TOP" the first pass finds the blank at 3, takes POP and goes on at 4; the second finds
// none, takes TOP up to the size 7 and sets at to 8, which ends the loop. An empty text adds
// nothing.
void AppendWords(std::vector<std::string_view>& names, std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        // At the last word find gives npos, which min turns into the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        // Two blanks in a row give end == at; the test keeps an empty name out of the table.
        if (end > at) names.push_back(text.substr(at, end - at));
        at = end + 1;
    }
}

// 35 slots: ids 1 to 34, and slot 0 for no class. An id added after kVectorClass must raise this,
// or its row would be written past the end of the array.
constexpr int kIdCount = kVectorClass + 1;

}  // namespace

std::span<const BuiltinClassName> BuiltinClassIds() {
    return kClassNames;
}

BuiltinClassId BuiltinClassIdOf(std::string_view upperName) {
    const auto* end = std::end(kClassNames);
    // The search stops at the first row not below the name, which need not be equal: DIRECT stops
    // at DIRECTORY and so gives kNoBuiltinClass. A name above the last row gives end, which must
    // be tested before the row is read.
    const auto* at =
        std::lower_bound(std::begin(kClassNames), end, upperName,
                         [](const BuiltinClassName& row, std::string_view name) { return row.name < name; });
    return at != end && at->name == upperName ? at->id : kNoBuiltinClass;
}

bool HasClassObject(BuiltinClassId id) {
    // AGGREGATE passes, so it gets a class object although its method table is empty.
    return id > kNoBuiltinClass && id < kIdCount && id != kByteFileClass && id != kComparatorClass;
}

const BuiltinMethodNames& MethodNamesOf(BuiltinClassId id) {
    // Each table sorted and without repeats (INITIALIZE stands in both lists of the line files).
    static const auto* tables = [] {
        // Never deleted: class objects keep pointers to these tables, so they must last to the end
        // of the run.
        auto* built = new std::array<BuiltinMethodNames, kIdCount>();
        for (const MethodNameRow& row : kMethodNameRows) {
            std::vector<std::string_view>& names = (*built)[row.id].names_;
            AppendWords(names, row.own);
            AppendWords(names, row.shared);
            // unique drops only neighbours, so the sort must come first: the two INITIALIZE of
            // INLINEFILE then stand side by side and one goes.
            std::sort(names.begin(), names.end());
            names.erase(std::unique(names.begin(), names.end()), names.end());
            (*built)[row.id].lookup_.insert(names.begin(), names.end());
        }
        return built;
    }();
    // Ids outside 1 to 34, such as -1 or 35, fall to slot 0, which no row fills, so they get an
    // empty table instead of a read outside the array.
    return (*tables)[id > kNoBuiltinClass && id < kIdCount ? id : kNoBuiltinClass];
}
