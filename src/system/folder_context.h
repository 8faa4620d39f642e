// The folder context (FOLDER, DIRECTORY, FOLDERCONTEXT, DIRECTORYCONTEXT): a folder named by its
// full path, kept in its case. A location is a folder when the file system lets it be entered.
#pragma once

#include <string>

#include "system/location_context.h"

class FolderContext : public LocationContext {
  public:
    explicit FolderContext(const Value& className)
        : LocationContext(className, "FolderContextClassInstance") {}

    Value Initialize(const ValueList& args) override;
    Value LocationNamed(const Value& given) override;
    void ChangeLocation(const std::string& location, bool remember) override;
    const char* DescriptionCommand() const override { return "FILEINFO"; }
};
