/*
 * Turns the name of a program or class into the full path of a source file and remembers the
 * outcome either way. A lookup asks the cache of found paths first, then the remembered misses,
 * and only then searches the disk, with the name as given and after that with each default
 * extension. A found path is answered again without a look at the disk, while a miss counts only
 * as long as ZAVPATH and the state of the searched folders stay the same. The free functions at
 * the end share one search object, and with it the caches and the settings read from the
 * environment.
 */
#include "engine/program_search.h"

#include <chrono>
#include <fstream>
#include <string_view>

#include "platform/environment.h"
#include "platform/paths.h"
#include "source/source_file.h"

namespace {

// Tried from left to right, so an earlier extension wins when several files would match.
constexpr const char* kDefaultProgramExtensions = ".zavProgram;.rex;.cmd";
constexpr const char* kDefaultClassExtensions = ".zav";
// Keeps a program and a class of the same name apart in the cache.
constexpr const char* kClassKeySuffix = "$~$";
constexpr size_t kAcceptabilityLineLimit = 1000;
// A folder changed this recently may change again within the file system's timestamp
// granularity without its modification time moving: a miss there is not remembered.
constexpr int64_t kSettledFolderNanoseconds = 2'000'000'000;

// A folder missing both times counts as unchanged, so a ZAVPATH entry that does not exist does not
// spoil a remembered miss; once the folder appears, the miss no longer holds.
bool IsSameFolderState(const platform::FileStatus& a, const platform::FileStatus& b) {
    if (!a.exists || !b.exists) return a.exists == b.exists;
    return platform::IsUnchangedFile(a, b);
}

// Wall-clock time, because the result is compared with the modification times of folders.
int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Only the first entry gets its missing dot here: "rex;cmd" becomes ".rex;cmd", and
// LocateSourceFile adds the dot of later entries.
std::string ExtensionListSetting(const char* variable, const char* fallback) {
    std::optional<std::string> value = platform::GetEnvironmentVariable(variable);
    if (!value) return fallback;
    if (value->empty() || (*value)[0] != '.') return "." + *value;
    return *value;
}

// A dot inside a folder name is no extension.
bool HasExtension(const std::string& name) {
    // In "lib.d/tool" the last dot is followed by a slash, so the name has no extension and the
    // default ones are tried.
    size_t dot = name.rfind('.');
    return dot != std::string::npos && name.find('/', dot) == std::string::npos;
}

// Reads one line of at most kAcceptabilityLineLimit characters (the rest of a longer line is
// skipped); false when the file ended before any character.
bool ReadLeadingLine(std::istream& in, std::string& line) {
    line.clear();
    bool gotAny = false;
    char c;
    while (in.get(c)) {
        // Set before the test for the line's end, so that an empty line still counts as a line
        // read.
        gotAny = true;
        if (c == '\n') break;
        if (line.size() < kAcceptabilityLineLimit) line.push_back(c);
    }
    return gotAny;
}

bool BeginsWithComment(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    return line.compare(i, 2, "/*") == 0 || line.compare(i, 2, "--") == 0;
}

}  // namespace

void ProgramSearch::FixExtensionLists() {
    if (extensionListsFixed_) return;
    programExtensions_ = ExtensionListSetting("ZAV_DEFAULT_PROGRAM_EXT", kDefaultProgramExtensions);
    classExtensions_ = ExtensionListSetting("ZAV_DEFAULT_CLASS_EXT", kDefaultClassExtensions);
    extensionListsFixed_ = true;
}

// Returns the first file that exists, without judging whether it is acceptable. An absolute name
// is looked up only as it stands, since joining it to a folder makes no sense.
std::optional<std::string> ProgramSearch::SearchEnvironmentPath(const std::string& name) {
    if (std::optional<std::string> here = platform::FindFileAnyCase(name, &nameSeen_))
        return platform::FullPath(*here);
    if (platform::IsAbsolutePath(name)) return std::nullopt;
    const std::vector<std::string> folders =
        SearchedFolders(platform::GetEnvironmentVariable("ZAVPATH").value_or(""));
    // The first of them is the current folder, looked in above.
    for (size_t i = 1; i < folders.size(); ++i) {
        if (std::optional<std::string> found =
                platform::FindFileAnyCase(platform::JoinPath(folders[i], name), &nameSeen_)) {
            return platform::FullPath(*found);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ProgramSearch::FindAcceptable(const std::string& name) {
    std::optional<std::string> here = platform::FindFileAnyCase(name, &nameSeen_);
    if (here && IsAcceptableSourceFile(Value(*here))) return platform::FullPath(*here);
    // The first existing file along the path decides: an unacceptable one hides later copies.
    std::optional<std::string> along = SearchEnvironmentPath(name);
    // The path search begins with the current folder again, so a file rejected above is met and
    // rejected once more; the ZAVPATH folders are reached only when the current folder has no such
    // file.
    if (along && IsAcceptableSourceFile(Value(*along))) return along;
    return std::nullopt;
}

bool ProgramSearch::LocateSourceFile(const Value& name, Value& fullPath, bool isClass) {
    std::string key = name.str();
    if (isClass) key += kClassKeySuffix;
    if (auto cached = cache_.find(key); cached != cache_.end()) {
        fullPath = cached->second;
        return true;
    }
    if (IsRememberedMiss(key)) return false;
    FixExtensionLists();

    nameSeen_ = false;
    std::string given = name.str();
    std::optional<std::string> found;
    if (!given.empty()) found = FindAcceptable(given);
    if (!found && !given.empty() && !HasExtension(given)) {
        const std::string& list = isClass ? classExtensions_ : programExtensions_;
        size_t start = 0;
        // With ".zavProgram;.rex;.cmd" the entries start at 0, 12 and 17; the last one ends at the
        // list's size, 21, which puts start at 22 and ends the loop.
        while (!found && start <= list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string::npos) end = list.size();
            std::string entry = list.substr(start, end - start);
            // Must move on before the empty entry is skipped, or ";;" would loop forever.
            start = end + 1;
            if (entry.empty()) continue;
            found = FindAcceptable(entry[0] == '.' ? given + entry : given + "." + entry);
        }
    }
    if (!found) {
        if (!nameSeen_) RememberMiss(key);
        return false;
    }
    // Has to come before the next line, which moves the key away.
    misses_.erase(key);
    cache_.emplace(std::move(key), *found);
    fullPath = *found;
    return true;
}

// Both ':' and ';' separate folders and empty pieces are dropped: "/a::/b" gives ".", "/a" and
// "/b". The search and the remembered misses both split with this, so a miss watches the very
// folders that were searched.
std::vector<std::string> ProgramSearch::SearchedFolders(const std::string& zavpath) {
    std::vector<std::string> folders{"."};
    size_t start = 0;
    while (start <= zavpath.size()) {
        size_t end = zavpath.find_first_of(":;", start);
        if (end == std::string::npos) end = zavpath.size();
        if (end > start) folders.push_back(zavpath.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

bool ProgramSearch::IsRememberedMiss(const std::string& key) const {
    auto miss = misses_.find(key);
    if (miss == misses_.end()) return false;
    // Asked again on every creation of a built-in class, so nothing is copied here: the folders
    // were split from this same ZAVPATH text when the miss was remembered.
    static const std::string kZavpath = "ZAVPATH";
    if (!platform::EnvironmentVariableIs(kZavpath, miss->second.zavpath, true)) return false;
    const std::vector<std::string>& paths = miss->second.paths;
    for (size_t i = 0; i < paths.size(); ++i) {
        // The folder states were stored in the order of the paths, so one index serves both.
        if (!IsSameFolderState(platform::StatusOf(paths[i].c_str()), miss->second.folders[i])) return false;
    }
    return true;
}

void ProgramSearch::RememberMiss(const std::string& key) {
    const std::string_view suffix = kClassKeySuffix;
    std::string_view name = key;
    if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    // A name with a slash may lie in a folder whose state is not among those recorded, so a file
    // added there would go unnoticed.
    if (name.empty() || name.find('/') != std::string::npos) return;
    RememberedMiss miss{platform::GetEnvironmentVariable("ZAVPATH").value_or(""), {}, {}};
    miss.paths = SearchedFolders(miss.zavpath);
    const int64_t settled = NowNanoseconds() - kSettledFolderNanoseconds;
    for (const std::string& folder : miss.paths) {
        platform::FileStatus status = platform::StatusOf(folder.c_str());
        // A folder changed one second ago is later than the two-second mark, so the miss is not
        // kept and an older one under this key goes too.
        if (status.exists && status.modifiedNanoseconds > settled) {
            misses_.erase(key);
            return;
        }
        miss.folders.push_back(status);
    }
    misses_[key] = std::move(miss);
}

bool ProgramSearch::IsAcceptableSourceFile(const Value& path) {
    if (IsChilledSourceName(path.view())) return true;
    if (!unqualifiedSettingRead_) {
        allowUnqualifiedSource_ = platform::GetEnvironmentVariable("ZAV_ALLOW_UNQUALIFIED_SOURCE");
        unqualifiedSettingRead_ = true;
    }
    // Without the setting every file passes unopened; a value beginning with "Y" or "y" does the
    // same, and any other value demands a leading comment.
    if (!allowUnqualifiedSource_ || Value(allowUnqualifiedSource_->substr(0, 1)).ToUpper() == "Y")
        return true;

    // A file that cannot be opened or is empty is not acceptable, nor is one that ends after its
    // "#!" line.
    std::ifstream in(path.str(), std::ios::binary);
    if (!in) return false;
    std::string line;
    if (!ReadLeadingLine(in, line)) return false;
    // "#!/usr/bin/env zav" scripts: the interpreter line is not the program's first line.
    if (line.compare(0, 2, "#!") == 0 && !ReadLeadingLine(in, line)) return false;
    return BeginsWithComment(line);
}

ProgramSearch& RunProgramSearch() {
    static ProgramSearch search;
    return search;
}

bool LocateSourceFile(const Value& name, Value& fullPath, bool isClass) {
    return RunProgramSearch().LocateSourceFile(name, fullPath, isClass);
}

bool IsAcceptableSourceFile(const Value& path) {
    return RunProgramSearch().IsAcceptableSourceFile(path);
}
