// File-system paths: existence, full paths and the case-insensitive fallback of name lookups.
#pragma once

#include <optional>
#include <string>

namespace platform {

// True when something other than a folder exists at the path.
bool IsExistingFile(const std::string& path);
bool IsExistingFolder(const std::string& path);
bool IsAbsolutePath(const std::string& path);

// The absolute form of the path, with "." and ".." and doubled "/" removed as text (links are
// not followed); relative paths are taken from the current folder.
std::string FullPath(const std::string& path);
std::string CurrentFolder();

// folder + "/" + name, without a doubled "/"; an empty folder gives the name.
std::string JoinPath(const std::string& folder, const std::string& name);
// The text before the last "/" ("/" for a file in the root, "" when there is no "/").
std::string FolderPart(const std::string& path);
// The text after the last "/".
std::string BaseName(const std::string& path);

// The file at `path`: the path itself when it names a file, else the first entry of its folder
// (in byte order) whose name equals the path's last part without regard to a-z/A-Z case.
// `nameSeen`, when given, is set when an entry of that name (any case) is there, file or not.
std::optional<std::string> FindFileAnyCase(const std::string& path, bool* nameSeen = nullptr);

}  // namespace platform
