/*
 * Lets a program step into a drive or folder, look around and step back, by changing the process's
 * current folder. The dispatch functions find a method by name, the type's own table before the
 * shared one, and the method works through EnterLocation and RestoreLocation, which share
 * currentLocation, locationEntered and the stack of remembered folders. A successful enter that is
 * meant to be temporary must be matched by one restore, or a later PULL goes back to the wrong
 * folder.
 */
#include "system/location_context.h"

#include <utility>

#include "builtins/builtin_support.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "values/arguments.h"
#include "values/case_folding.h"

namespace {

constexpr char kEveryName[] = "*.*";

constexpr ArgumentSpec kLocationSpec[] = {{1, kArgNonBlankString, kRequired}};
constexpr ArgumentSpec kPatternSpec[] = {{1, kArgAny, kOptional}};

// Looks for the word at each position, in any case: in "FOLDERCONTEXT" it is found at 6. The bound
// is written as a sum because name.size() - 7 would wrap round for a shorter name.
bool HoldsContext(std::string_view name) {
    constexpr std::string_view kContext = "CONTEXT";
    for (size_t at = 0; at + kContext.size() <= name.size(); ++at)
        if (EqualsIgnoringCase(name.substr(at, kContext.size()), kContext)) return true;
    return false;
}

SystemAnswer Exists(LocationContext& context, const ValueList&) {
    return TextAnswer(context.Exists());
}

SystemAnswer GetFiles(LocationContext& context, const ValueList& args) {
    CheckArgumentList(context.Label("GetFiles"), kPatternSpec, 1, args);
    std::string pattern = IsGivenAt(args, 0) ? args[0].str() : std::string();
    // A pattern left out and one given as "" both list every file.
    if (pattern.empty()) pattern = kEveryName;
    return context.ListInside(SystemAnswer::kFileSet, pattern);
}

// The method name serves only the label, so that an argument error names the method the program
// called.
SystemAnswer ListFolders(LocationContext& context, const char* method, const ValueList& args) {
    CheckNoArguments(context.Label(method), args);
    return context.ListInside(SystemAnswer::kFolderSet, kEveryName);
}

SystemAnswer GetFolders(LocationContext& context, const ValueList& args) {
    return ListFolders(context, "GetFolders", args);
}

SystemAnswer GetSubFolders(LocationContext& context, const ValueList& args) {
    return ListFolders(context, "GetSubFolders", args);
}

SystemAnswer Initialize(LocationContext& context, const ValueList& args) {
    return TextAnswer(context.Initialize(args));
}

SystemAnswer Pull(LocationContext& context, const ValueList& args) {
    // PULL and PUSH label their errors with the instance's class name, while the other methods
    // that check arguments here use the type's label. POP shares this body and so reports itself
    // as Pull.
    CheckNoArguments(Format("%s^Pull", context.ClassName().c_str()), args);
    context.RestoreLocation();
    return TextAnswer(Value());
}

SystemAnswer Push(LocationContext& context, const ValueList& args) {
    CheckArgumentList(Format("%s^Push", context.ClassName().c_str()), kLocationSpec, 1, args);
    // LocationNamed comes first, so a name it refuses by raising leaves currentLocation and the
    // remembered folders as they were.
    context.EnterLocation(context.LocationNamed(args[0]));
    return TextAnswer(Value());
}

SystemAnswer ToDetailedString(LocationContext& context, const ValueList& args) {
    CheckNoArguments(context.Label("ToDetailedString"), args);
    return TextAnswer(StreamDescription(context.currentLocation, context.DescriptionCommand()));
}

SystemAnswer ToString(LocationContext& context, const ValueList& args) {
    CheckNoArguments(context.Label("ToString"), args);
    return TextAnswer(context.currentLocation);
}

// The names both contexts answer; each has its own way of listing what its location holds.
constexpr SystemMethod<LocationContext> kSharedMethods[] = {
    {"EXISTS", Exists},     {"INITIALIZE", Initialize},
    {"POP", Pull},          {"PULL", Pull},
    {"PUSH", Push},         {"TODETAILEDSTRING", ToDetailedString},
    {"TOSTRING", ToString},
};
constexpr SystemMethod<LocationContext> kDriveOnlyMethods[] = {{"GETFOLDERS", GetFolders}};
constexpr SystemMethod<LocationContext> kFolderOnlyMethods[] = {{"GETFILES", GetFiles},
                                                                {"GETSUBFOLDERS", GetSubFolders}};

}  // namespace

LocationContext::LocationContext(const Value& className, const char* labelPrefix)
    : initialLocation(platform::CurrentFolder()), className_(className), labelPrefix_(labelPrefix) {}

bool LocationContext::StaysInLocation() const {
    return HoldsContext(className_.view());
}

Value LocationContext::Label(const char* method) const {
    return Format("%s^%s", labelPrefix_, method);
}

// Exists and ListInside pass currentLocation itself, so the first line may assign a value to
// itself. It is set before the change is tried, so whether the location was reached is told by
// locationEntered alone.
void LocationContext::EnterLocation(const Value& location) {
    currentLocation = location;
    ChangeLocation(location.str(), true);
}

// Started in H, a PUSH of A and then of B leaves H and A remembered: the first PULL goes to A, the
// second to H, and a third to initialLocation. The moves back are not remembered, or PULL would
// swing between two folders.
void LocationContext::RestoreLocation() {
    if (remembered.empty()) {
        ChangeLocation(initialLocation, false);
        return;
    }
    std::string last = std::move(remembered.back());
    // The entry is used up before the change is tried, so a folder that has since gone cannot
    // block the ones beneath it.
    remembered.pop_back();
    ChangeLocation(last, false);
}

// Going back only after a successful enter: a failed one remembered nothing, and going back
// then would take a location an earlier PUSH remembered.
Value LocationContext::Exists() {
    EnterLocation(currentLocation);
    if (!locationEntered) return Value("0");
    RestoreLocation();
    return Value("1");
}

SystemAnswer LocationContext::ListInside(SystemAnswer::Kind kind, const std::string& pattern) {
    const bool folders = kind == SystemAnswer::kFolderSet;
    EnterLocation(currentLocation);
    // Nothing was remembered, so there is nothing to restore.
    if (!locationEntered) return TextAnswer(NotAnExistingFolderText(currentLocation));
    SystemAnswer answer;
    answer.kind = kind;
    answer.madeIn = platform::CurrentFolder();
    // A pattern may name a folder of its own ("data/*.txt"), taken from the location entered.
    const std::string folder = platform::FullPath(
        pattern.find('/') == std::string::npos ? std::string(".") : platform::FolderPart(pattern));
    for (const platform::FolderEntry& entry : platform::MatchFolderEntries(pattern, true)) {
        if (entry.name.empty() || entry.name[0] == '.' || entry.isFolder != folders) continue;
        answer.items.push_back(platform::JoinPath(folder, entry.name));
    }
    // Going back must wait until here: the pattern, the folder it names and madeIn are all taken
    // from the current folder while it is the location entered.
    RestoreLocation();
    SortForListing(answer.items);
    return answer;
}

const SystemMethod<LocationContext>* FindDriveContextMethod(std::string_view upperName) {
    const SystemMethod<LocationContext>* own = FindSystemMethod(kDriveOnlyMethods, upperName);
    return own ? own : FindSystemMethod(kSharedMethods, upperName);
}

const SystemMethod<LocationContext>* FindFolderContextMethod(std::string_view upperName) {
    const SystemMethod<LocationContext>* own = FindSystemMethod(kFolderOnlyMethods, upperName);
    return own ? own : FindSystemMethod(kSharedMethods, upperName);
}

Value NotAnExistingFolderText(const Value& location) {
    return Format("Invalid argument. The argument '%s' is not an existing folder", location.c_str());
}
