#include "system/drive_context.h"

#include "builtins/builtin_support.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

constexpr ArgumentSpec kDriveSpec[] = {{1, kArgNonBlankString, kOptional}};

// Linux has one tree: its root is the drive a context starts from.
constexpr char kRootDrive[] = "/";

bool IsPath(const Value& text) {
    return !text.empty() && text[0] == '/';
}

}  // namespace

Value DriveNamed(const Value& given) {
    if (!IsPath(given)) return Value(given.view().substr(0, 1));
    const std::string full = platform::FullPath(given.str());
    platform::MountedDrive drive;
    return Value(platform::DriveHolding(full, drive) ? drive.path : full);
}

Value DriveContext::Initialize(const ValueList& args) {
    CheckArgumentList(Label("Initialize"), kDriveSpec, 1, args);
    currentLocation = DriveNamed(IsGivenAt(args, 0) ? args[0] : Value(kRootDrive));
    if (StaysInLocation()) EnterLocation(currentLocation);
    // A drive that cannot be entered is no failure here: EXISTS tells.
    return Value();
}

// A path or a drive letter ("d", "d:", "d:\data") may name a drive; anything else is refused.
Value DriveContext::LocationNamed(const Value& given) {
    if (!IsPath(given) && given.size() > 1 && given[1] != ':') {
        throw ExecutorException(kConditionSyntax, kErrorIncorrectCall,
                                Format("Value(%s) should be a disk name ( 'A' through 'Z' )", given.c_str()));
    }
    return IsPath(given) ? DriveNamed(given) : given;
}

void DriveContext::ChangeLocation(const std::string& location, bool remember) {
    if (!remember) {
        // Back to a folder this context left, or to the one it was made in.
        platform::ChangeFolder(location.c_str());
        return;
    }
    locationEntered = false;
    platform::MountedDrive drive;
    if (location.empty() || location[0] != '/' || !platform::DriveHolding(location, drive) ||
        drive.path != location)
        return;
    const std::string previous = platform::CurrentFolder();
    if (previous.empty()) return;
    const std::string target = platform::FolderOnDrive(drive);
    if (target != previous && !platform::ChangeFolder(target.c_str())) return;
    locationEntered = true;
    remembered.push_back(previous);
}
