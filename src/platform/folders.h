// Folders, folder searches, file details and the mounted file systems, as STREAM's file-system
// commands and the folder and drive classes see them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The current folder itself is CurrentFolder of platform/paths.h.
bool ChangeFolder(const char* path);

struct FolderEntry {
    std::string name;  // the bare name, without the pattern's folder
    bool isFolder = false;
};

// The entries of the pattern's folder whose names match its last part, in byte order of their
// names ("." and ".." never). The last part may hold "*" (any run of bytes) and "?" (any one
// byte); "*.*" matches every name, as "*" does. With foldCase, a-z and A-Z match either case.
// A pattern without "/" searches the current folder. Whether an entry is a folder is asked of
// the entry in the pattern's folder.
std::vector<FolderEntry> MatchFolderEntries(const std::string& pattern, bool foldCase = false);

// True when the name matches the wildcard pattern as MatchFolderEntries matches.
bool MatchesWildcard(const std::string& pattern, const std::string& name, bool foldCase = false);

struct FileDetails {
    bool exists = false;
    bool isFolder = false;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;  // since 1 January 1970, UTC
    bool writable = false;
};
FileDetails DetailsOf(const char* path);

// Drive types, as the drive descriptions name them.
enum DriveType : int {
    kDriveUnknown = 0,
    kDriveInactive = 1,
    kDriveRemovable = 2,
    kDriveFixed = 3,
    kDriveNetwork = 4,
    kDriveCdrom = 5,
    kDriveRamdisk = 6,
};

struct MountedDrive {
    std::string mountPoint;  // as the system lists it (blanks stay escaped as \040)
    std::string path;        // the mount point with its escapes decoded
    int type = kDriveUnknown;
};

// The mounted file systems of a type from 2 to 6, one per mount point, in byte order.
std::vector<MountedDrive> MountedDrives();
// The mounted file system that holds the path (the longest mount point above it); false when
// none is known.
bool DriveHolding(const std::string& path, MountedDrive& drive);
// Where a change to the drive leads: the current folder when it lies on that drive (the
// drive holding it), else the drive's mount point.
std::string FolderOnDrive(const MountedDrive& drive);

struct DriveSpace {
    uint64_t totalBytes = 0;
    uint64_t freeBytes = 0;
    uint32_t bytesPerCluster = 0;
};
bool SpaceOfDrive(const std::string& path, DriveSpace& space);

}  // namespace platform
