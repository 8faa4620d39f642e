// The FILE class: one file named by its full path, and what can be asked about it. It opens
// nothing, and the file need not exist.
#pragma once

#include <string_view>

#include "system/system_methods.h"
#include "values/value.h"

class FileObject {
  public:
    // The full path, in the case given and with its "/"; empty until INITIALIZE succeeds.
    Value path;

    // The empty text, or the failure as a text (nothing is raised): exactly one argument, not
    // blank, that can be a path. A relative name is taken from the current folder now.
    Value Initialize(const ValueList& args);
};

// The thirteen methods; a name not there goes to the universal methods.
const SystemMethod<FileObject>* FindFileMethod(std::string_view upperName);

// The parts of a full path, as GETDIRECTORYPATH, GETNAMEANDEXTENSION, GETNAME and GETEXTENSION
// answer them: the name's extension is everything after its first ".".
std::string_view DirectoryPartOf(std::string_view path);
std::string_view NameAndExtensionOf(std::string_view path);
std::string_view NameOf(std::string_view path);
std::string_view ExtensionOf(std::string_view path);
