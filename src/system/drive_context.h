// The drive context (DRIVE, DISK, DRIVECONTEXT, DISKCONTEXT). Linux has one tree: a drive is a
// mounted file system, named by its mount point; entering it goes to the current folder when
// that lies on the drive, else to the mount point, so "/" is the current drive wherever its
// folders are. A drive letter names no drive: it is kept as given and cannot be entered.
#pragma once

#include <string>

#include "system/location_context.h"

class DriveContext : public LocationContext {
  public:
    explicit DriveContext(const Value& className) : LocationContext(className, "DriveContextClassInstance") {}

    Value Initialize(const ValueList& args) override;
    Value LocationNamed(const Value& given) override;
    void ChangeLocation(const std::string& location, bool remember) override;
    const char* DescriptionCommand() const override { return "DRIVE"; }
};

// The drive a text names: for a path, the mount point of the file system that holds it (the
// path itself when none is known); otherwise its first character, as a drive letter.
Value DriveNamed(const Value& given);
