// Turns the name under which a program or a class is asked for into the full path of an
// acceptable source file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "values/value.h"

// The search state of one run: the location cache and the settings fixed on first use.
class ProgramSearch {
  public:
    // Fills `fullPath` and answers true when an acceptable file is found; on failure `fullPath`
    // is left as passed. Successful lookups are cached for the rest of the run (programs and
    // classes apart), so a cached path is answered even after its file is gone. A failed lookup
    // is repeated in full unless nothing it searched can have changed since (see `RememberedMiss`).
    bool LocateSourceFile(const Value& name, Value& fullPath, bool isClass);
    // Whether a found file may be run: chilled sources always; plain ones, when
    // ZAV_ALLOW_UNQUALIFIED_SOURCE asks for it, only when they begin with a comment.
    bool IsAcceptableSourceFile(const Value& path);

  private:
    void FixExtensionLists();
    // The name itself, then each ZAVPATH folder: the first existing file, acceptable or not.
    std::optional<std::string> SearchEnvironmentPath(const std::string& name);
    // Steps shared by the plain name and every extension candidate.
    std::optional<std::string> FindAcceptable(const std::string& name);

    // A lookup of a plain name (no folder part) that found no entry of any candidate name in any
    // folder searched: the current folder and the ZAVPATH folders. It stands while ZAVPATH reads
    // the same and every one of those folders is the same folder, its entries unchanged, so that
    // a built-in class created in a loop does not list the folders again on every creation.
    struct RememberedMiss {
        std::string zavpath;
        // The folders searched (as SearchedFolders gave them for zavpath) and their states then.
        std::vector<std::string> paths;
        std::vector<platform::FileStatus> folders;
    };
    // The folders a plain name is searched in, the current one first, then those ZAVPATH gives.
    static std::vector<std::string> SearchedFolders(const std::string& zavpath);
    bool IsRememberedMiss(const std::string& key) const;
    void RememberMiss(const std::string& key);

    std::map<std::string, std::string> cache_;
    std::map<std::string, RememberedMiss> misses_;
    // Set by FindAcceptable when an entry of the candidate's name was there, file or not.
    bool nameSeen_ = false;
    bool extensionListsFixed_ = false;
    std::string programExtensions_;
    std::string classExtensions_;
    bool unqualifiedSettingRead_ = false;
    std::optional<std::string> allowUnqualifiedSource_;
};

// The search of the running interpreter, alive for the whole run.
ProgramSearch& RunProgramSearch();

bool LocateSourceFile(const Value& name, Value& fullPath, bool isClass);
bool IsAcceptableSourceFile(const Value& path);
