/*
 * Looks for a companion's files beside the running program, then in the shared data folder next to
 * its own. When the program's path is unknown there are no folders, and the search gives an empty
 * path.
 */
#include "common/companion_files.h"

#include "platform/paths.h"
#include "platform/process.h"

namespace companions {

std::vector<std::string> CompanionDataFolders() {
    const std::string program = platform::ExecutablePath();
    if (program.empty()) return {};
    const std::string folder = platform::FolderPart(program);
    return {folder, platform::FullPath(platform::JoinPath(folder, "../share/zav"))};
}

std::string FindCompanionFile(const std::vector<std::string>& folders, const std::string& name) {
    for (const std::string& folder : folders) {
        const std::string path = platform::JoinPath(folder, name);
        if (platform::IsExistingFile(path)) return path;
    }
    return folders.empty() ? std::string() : platform::JoinPath(folders.front(), name);
}

}  // namespace companions
