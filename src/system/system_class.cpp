#include "system/system_class.h"

#include "builtins/builtin_support.h"
#include "platform/folders.h"
#include "platform/system_info.h"

namespace {

// One DRIVE per mounted file system that holds files, named by its mount point.
SystemAnswer GetDrives(NoState&, const ValueList& args) {
    CheckNoArguments(Value("SystemClassInstance^GetDrives"), args);
    SystemAnswer answer;
    answer.kind = SystemAnswer::kDriveSet;
    for (const platform::MountedDrive& drive : platform::MountedDrives()) answer.items.push_back(drive.path);
    SortForListing(answer.items);
    return answer;
}

SystemAnswer Initialize(NoState&, const ValueList&) {
    return TextAnswer(Value());
}

// The whole host name: Linux allows longer names than the fifteen characters of a NetBIOS name.
SystemAnswer ToString(NoState&, const ValueList& args) {
    CheckNoArguments(Value("SystemClassInstance^ToString"), args);
    return TextAnswer(Value(platform::ComputerName()));
}

constexpr SystemMethod<NoState> kSystemMethods[] = {
    {"GETDRIVES", GetDrives},
    {"INITIALIZE", Initialize},
    {"TOSTRING", ToString},
};

}  // namespace

const SystemMethod<NoState>* FindSystemClassMethod(std::string_view upperName) {
    return FindSystemMethod(kSystemMethods, upperName);
}
