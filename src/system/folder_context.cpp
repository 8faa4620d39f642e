#include "system/folder_context.h"

#include <optional>

#include "builtins/builtin_support.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "values/arguments.h"

namespace {

constexpr ArgumentSpec kFolderSpec[] = {{1, kArgNonBlankString, kOptional}};

}  // namespace

Value FolderContext::Initialize(const ValueList& args) {
    CheckArgumentList(Label("Initialize"), kFolderSpec, 1, args);
    const Value given = IsGivenAt(args, 0) ? args[0] : Value(".");
    currentLocation = given;
    const std::optional<std::string> full = FullPathOf(given);
    if (!full) return Format("Invalid argument. The argument '%s' is not a valid folder name", given.c_str());
    EnterLocation(Value(*full));
    // A FOLDER only checks that it can enter; a FOLDERCONTEXT stays.
    if (locationEntered && !StaysInLocation()) RestoreLocation();
    return locationEntered ? Value() : NotAnExistingFolderText(given);
}

// A relative name is taken from the current folder now, so that the location stays the same
// folder wherever the process goes afterwards.
Value FolderContext::LocationNamed(const Value& given) {
    const std::optional<std::string> full = FullPathOf(given);
    return full ? Value(*full) : given;
}

void FolderContext::ChangeLocation(const std::string& location, bool remember) {
    if (!remember) {
        platform::ChangeFolder(location.c_str());
        return;
    }
    locationEntered = false;
    const std::string previous = platform::CurrentFolder();
    if (previous.empty() || location.find('\0') != std::string::npos) return;
    if (!platform::ChangeFolder(location.c_str())) return;
    locationEntered = true;
    remembered.push_back(previous);
}
