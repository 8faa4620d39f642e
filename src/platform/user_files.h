// The per-user places where zav keeps what outlives a run (the registry store, the VALUE pool
// files), and the careful way such files are replaced.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// $XDG_CONFIG_HOME and $XDG_DATA_HOME when set to an absolute path, else ~/.config and
// ~/.local/share under $HOME (or the user's home folder from the password database).
std::string UserConfigFolder();
std::string UserDataFolder();

// Makes the folder and any missing folders above it, each new one with mode 0700; existing
// folders keep their mode. True when the path is a folder afterwards; otherwise errorText says
// why.
bool MakeFolders(const std::string& path, std::string& errorText);

// Writes the bytes to a new file with the permission bits given (0600 unless said) in the folder
// of `path`, flushes it to the disk and renames it over `path`, so that a reader sees either the
// old file or the whole new one. On failure the file at `path` is unchanged, the new file is
// removed and errorText says why.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& errorText,
                           unsigned permissions = 0600);

}  // namespace platform
