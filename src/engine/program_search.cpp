#include "engine/program_search.h"

#include <fstream>

#include "platform/environment.h"
#include "platform/paths.h"
#include "source/source_file.h"

namespace {

constexpr const char* kDefaultProgramExtensions = ".zavProgram;.rex;.cmd";
constexpr const char* kDefaultClassExtensions = ".zav";
// Keeps a program and a class of the same name apart in the cache.
constexpr const char* kClassKeySuffix = "$~$";
constexpr size_t kAcceptabilityLineLimit = 1000;

std::string ExtensionListSetting(const char* variable, const char* fallback) {
    std::optional<std::string> value = platform::GetEnvironmentVariable(variable);
    if (!value) return fallback;
    if (value->empty() || (*value)[0] != '.') return "." + *value;
    return *value;
}

// A dot inside a folder name is no extension.
bool HasExtension(const std::string& name) {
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

std::optional<std::string> ProgramSearch::SearchEnvironmentPath(const std::string& name) const {
    if (std::optional<std::string> here = platform::FindFileAnyCase(name)) return platform::FullPath(*here);
    if (platform::IsAbsolutePath(name)) return std::nullopt;
    std::string folders = platform::GetEnvironmentVariable("ZAVPATH").value_or("");
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find_first_of(":;", start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            if (std::optional<std::string> found =
                    platform::FindFileAnyCase(platform::JoinPath(folder, name))) {
                return platform::FullPath(*found);
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> ProgramSearch::FindAcceptable(const std::string& name) {
    std::optional<std::string> here = platform::FindFileAnyCase(name);
    if (here && IsAcceptableSourceFile(Value(*here))) return platform::FullPath(*here);
    // The first existing file along the path decides: an unacceptable one hides later copies.
    std::optional<std::string> along = SearchEnvironmentPath(name);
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
    FixExtensionLists();

    std::string given = name.str();
    std::optional<std::string> found;
    if (!given.empty()) found = FindAcceptable(given);
    if (!found && !given.empty() && !HasExtension(given)) {
        const std::string& list = isClass ? classExtensions_ : programExtensions_;
        size_t start = 0;
        while (!found && start <= list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string::npos) end = list.size();
            std::string entry = list.substr(start, end - start);
            start = end + 1;
            if (entry.empty()) continue;
            found = FindAcceptable(entry[0] == '.' ? given + entry : given + "." + entry);
        }
    }
    if (!found) return false;
    cache_.emplace(std::move(key), *found);
    fullPath = *found;
    return true;
}

bool ProgramSearch::IsAcceptableSourceFile(const Value& path) {
    if (IsChilledSourceName(path.view())) return true;
    if (!unqualifiedSettingRead_) {
        allowUnqualifiedSource_ = platform::GetEnvironmentVariable("ZAV_ALLOW_UNQUALIFIED_SOURCE");
        unqualifiedSettingRead_ = true;
    }
    if (!allowUnqualifiedSource_ || Value(allowUnqualifiedSource_->substr(0, 1)).ToUpper() == "Y")
        return true;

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
