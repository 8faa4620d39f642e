// Which help documents the companion programs open, and how. Only web addresses and local
// HTML files are handed on, always to xdg-open as one argument: a help name comes from a
// definition file that anybody may have written, and the desktop's default program for an
// arbitrary file could run it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace companions {

inline constexpr const char* kMissingHelpDocument = "File '%s' does not exist.";
inline constexpr const char* kNotHelpDocument =
    "File '%s' is not a help document: only web addresses (http:// or https://) and .htm or "
    ".html files are opened.";
inline constexpr const char* kNoBrowser =
    "Please associate your internet browser program\nwith either the HTM or HTML file extension";

struct HelpDocument {
    enum Kind { kWebAddress, kFile, kMissing, kNotHtml };
    Kind kind;
    // What xdg-open gets (the web address unchanged, or the file's absolute path), or for a
    // refusal the path the message names.
    std::string target;
};

// "http://" or "https://" at the start, in any case.
bool IsWebAddress(std::string_view name);

// A web address is taken as it stands. A name without "/" is looked for in the companion data
// folders (the program's own folder first); a name with "/" is a path from the current folder.
HelpDocument ResolveHelpDocument(const std::string& name, const std::vector<std::string>& dataFolders);

// The message for a document that is not opened ("" for one that is).
std::string HelpRefusalMessage(const HelpDocument& document);

// Hands the document to the desktop; false when xdg-open could not be started.
bool StartHelpViewer(const HelpDocument& document);

}  // namespace companions
