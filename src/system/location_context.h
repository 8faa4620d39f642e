// The drive and folder contexts: an instance holds one location, can enter it (changing the
// process's current folder and remembering where it came from) and go back. The name of the
// class an instance was created under matters: a name holding "CONTEXT" makes INITIALIZE stay
// in the location, the others only look.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "system/system_methods.h"
#include "values/value.h"

class LocationContext {
  public:
    virtual ~LocationContext() = default;
    LocationContext(const LocationContext&) = delete;
    LocationContext& operator=(const LocationContext&) = delete;

    // The location last given to INITIALIZE or entered.
    Value currentLocation;
    // Whether the last change that was to be remembered succeeded.
    bool locationEntered = false;
    // The process's current folder when the instance was made: where PULL with nothing
    // remembered returns to.
    std::string initialLocation;
    // The folders left by successful changes, the most recent last.
    std::vector<std::string> remembered;

    // The empty text, or the failure as a text.
    virtual Value Initialize(const ValueList& args) = 0;
    // The location as it is held: for a folder its full path, for a drive its mount point.
    // A name that can be no location of the kind is SYNTAX 40.
    virtual Value LocationNamed(const Value& given) = 0;
    // With remember, a success sets locationEntered and remembers the folder left, a failure
    // clears it and changes nothing. Without, the change is made as far as it can be and
    // locationEntered stays.
    virtual void ChangeLocation(const std::string& location, bool remember) = 0;
    // STREAM's command that describes the location ("DRIVE", "FILEINFO").
    virtual const char* DescriptionCommand() const = 0;

    // currentLocation := the location; then the change, remembered.
    void EnterLocation(const Value& location);
    // Back to the last remembered folder, or to initialLocation when none is.
    void RestoreLocation();
    // Enters currentLocation and, when that succeeded, goes back: "1" or "0".
    Value Exists();
    // Enters currentLocation, lists the entries of the folder it leads to that match the
    // pattern (folders for a kFolderSet, else the rest; none whose name begins with "."), and
    // goes back. A location
    // that cannot be entered answers the not-an-existing-folder text and lists nothing.
    SystemAnswer ListInside(SystemAnswer::Kind kind, const std::string& pattern);

    // The class name the instance was created under ("FOLDERCONTEXT", "DISK").
    const Value& ClassName() const { return className_; }
    bool StaysInLocation() const;
    // The label of the type's own method ("FolderContextClassInstance^GetFiles").
    Value Label(const char* method) const;

  protected:
    LocationContext(const Value& className, const char* labelPrefix);

  private:
    Value className_;
    const char* labelPrefix_;
};

// The methods of a drive or folder context's class; a name not there answers "" (no fallback).
const SystemMethod<LocationContext>* FindDriveContextMethod(std::string_view upperName);
const SystemMethod<LocationContext>* FindFolderContextMethod(std::string_view upperName);

// "Invalid argument. The argument '%s' is not an existing folder".
Value NotAnExistingFolderText(const Value& location);
