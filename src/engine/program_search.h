// Turns the name under which a program or a class is asked for into the full path of an
// acceptable source file.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "values/value.h"

// The search state of one run: the location cache and the settings fixed on first use.
class ProgramSearch {
  public:
    // Fills `fullPath` and answers true when an acceptable file is found; on failure `fullPath`
    // is left as passed. Successful lookups are cached for the rest of the run (programs and
    // classes apart), so a cached path is answered even after its file is gone.
    bool LocateSourceFile(const Value& name, Value& fullPath, bool isClass);
    // Whether a found file may be run: chilled sources always; plain ones, when
    // ZAV_ALLOW_UNQUALIFIED_SOURCE asks for it, only when they begin with a comment.
    bool IsAcceptableSourceFile(const Value& path);

  private:
    void FixExtensionLists();
    // The name itself, then each ZAVPATH folder: the first existing file, acceptable or not.
    std::optional<std::string> SearchEnvironmentPath(const std::string& name) const;
    // Steps shared by the plain name and every extension candidate.
    std::optional<std::string> FindAcceptable(const std::string& name);

    std::map<std::string, std::string> cache_;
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
