/*
 * Answers questions about paths, partly by looking at the disk and partly on the text alone. The
 * existence tests read one file status each, while joining and splitting work on the last "/" and
 * never touch the disk. The any-case lookup builds on both: it tries the path as given, then
 * splits it and scans the folder's entries.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"
#include "values/case_folding.h"

namespace platform {

namespace {

// The sizes are compared first, so indexing b by a's length stays in range.
bool EqualsAnyCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperByte(a[i]) != UpperByte(b[i])) return false;
    }
    return true;
}

}  // namespace

bool IsExistingFile(const std::string& path) {
    FileStatus status = StatusOf(path.c_str());
    return status.exists && !status.isFolder;
}

bool IsExistingFolder(const std::string& path) {
    FileStatus status = StatusOf(path.c_str());
    return status.exists && status.isFolder;
}

bool IsAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string CurrentFolder() {
    std::vector<char> buffer(512);
    // ERANGE means the buffer was too small, so it doubles from 512 and tries again; any other
    // failure gives an empty text.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

std::string FullPath(const std::string& path) {
    std::string whole = IsAbsolutePath(path) ? path : JoinPath(CurrentFolder(), path);
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos) end = whole.size();
        std::string part = whole.substr(start, end - start);
        // ".." drops the part before it and has no effect at the root: "/a/./b/../c" collects a
        // and b, drops b, adds c and gives "/a/c", while "/../x" gives "/x".
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    return result.empty() ? "/" : result;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string FolderPart(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // For "/x" the cut below would give "", which means a path without a folder.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// nameSeen is only ever set to true here, so the caller has to start it at false. Only the last
// part is matched without regard to case; the folder must be spelled exactly.
std::optional<std::string> FindFileAnyCase(const std::string& path, bool* nameSeen) {
    if (IsExistingFile(path)) {
        if (nameSeen != nullptr) *nameSeen = true;
        return path;
    }
    std::string base = BaseName(path);
    // A path ending in "/" has no last part to look for.
    if (base.empty()) return std::nullopt;
    std::string folder = FolderPart(path);
    // The entries come in byte order, so the first match is the one taken.
    for (const std::string& name : FolderEntries(folder.empty() ? "." : folder.c_str())) {
        if (!EqualsAnyCase(name, base)) continue;
        if (nameSeen != nullptr) *nameSeen = true;
        // A matching folder sets nameSeen but does not end the search, since a later entry may
        // match in another case and be a file.
        if (IsExistingFile(JoinPath(folder, name))) return JoinPath(folder, name);
    }
    return std::nullopt;
}

}  // namespace platform
