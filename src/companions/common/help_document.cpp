/*
 * Decides whether a help name may be opened and starts xdg-open for those that may.
 * ResolveHelpDocument sorts the name into one of four kinds; the caller asks HelpRefusalMessage
 * about the result and starts the viewer only when that message is empty.
 */
#include "common/help_document.h"

#include "common/companion_files.h"
#include "platform/paths.h"
#include "platform/process_spawn.h"
#include "values/case_folding.h"

namespace companions {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string WithPath(const char* format, const std::string& path) {
    std::string text = format;
    // The format must contain "%s": without it find returns npos and replace throws.
    text.replace(text.find("%s"), 2, path);
    return text;
}

}  // namespace

bool IsWebAddress(std::string_view name) {
    return StartsWithIgnoringCase(name, "http://") || StartsWithIgnoringCase(name, "https://");
}

HelpDocument ResolveHelpDocument(const std::string& name, const std::vector<std::string>& dataFolders) {
    if (IsWebAddress(name)) return {HelpDocument::kWebAddress, name};
    std::string path = name.find('/') == std::string::npos ? FindCompanionFile(dataFolders, name) : name;
    // With no data folders the bare name is kept, and so is taken from the current folder.
    if (path.empty()) path = name;
    // Absolute, so that xdg-open can never read the name as one of its options.
    path = platform::FullPath(path);
    // The extension is tested before existence, so a missing "notes.txt" is refused as not being a
    // help document rather than as missing.
    if (!EndsWithIgnoringCase(path, ".htm") && !EndsWithIgnoringCase(path, ".html"))
        return {HelpDocument::kNotHtml, path};
    if (!platform::IsExistingFile(path)) return {HelpDocument::kMissing, path};
    return {HelpDocument::kFile, path};
}

std::string HelpRefusalMessage(const HelpDocument& document) {
    switch (document.kind) {
        case HelpDocument::kMissing:
            return WithPath(kMissingHelpDocument, document.target);
        case HelpDocument::kNotHtml:
            return WithPath(kNotHelpDocument, document.target);
        default:
            return {};
    }
}

bool StartHelpViewer(const HelpDocument& document) {
    return platform::StartDetachedProgram({"xdg-open", document.target});
}

}  // namespace companions
