/*
 * Matches wildcard patterns against folder entries, gathers file details and works out which
 * mounted file system a path lies on. The drive functions build on one another: MountedDrives
 * parses the kernel's mount table, DriveHolding picks the longest mount point above a path from
 * that list, and FolderOnDrive compares the drive holding the current folder with the given one.
 * The table is read again on each call, so new mounts are seen at once.
 */
#include "platform/folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

#include "platform/files.h"
#include "platform/paths.h"
#include "values/case_folding.h"

namespace platform {

namespace {

bool InList(const std::string& word, std::initializer_list<const char*> list) {
    for (const char* item : list) {
        if (word == item) return true;
    }
    return false;
}

int TypeOfFileSystem(const std::string& kind, const std::string& source) {
    if (InList(kind, {"tmpfs", "ramfs"})) return kDriveRamdisk;
    if (InList(kind,
               {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ceph", "glusterfs"}))
        return kDriveNetwork;
    if (InList(kind, {"iso9660", "udf"})) return kDriveCdrom;
    if (InList(kind, {"ext2", "ext3", "ext4", "xfs", "btrfs", "zfs", "f2fs", "jfs", "reiserfs", "overlay",
                      "vfat", "exfat", "ntfs", "ntfs3", "fuseblk"}))
        return kDriveFixed;
    // Reached only by kinds in none of the lists: a file system unknown here still counts as fixed
    // when its source is a device path.
    if (source.rfind("/dev/", 0) == 0) return kDriveFixed;
    // proc, sysfs, cgroup, devpts and the other views of the kernel hold no files of the user.
    return kDriveInactive;
}

std::string DecodeMountEscapes(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const char* at = text.c_str() + i + 1;
            // Mount tables write a blank as \040, and 0 * 64 + 4 * 8 + 0 gives 32. A first digit
            // of at most 3 keeps the value within one byte, as \377 is 255.
            if (at[0] >= '0' && at[0] <= '3' && at[1] >= '0' && at[1] <= '7' && at[2] >= '0' &&
                at[2] <= '7') {
                decoded.push_back(static_cast<char>((at[0] - '0') * 64 + (at[1] - '0') * 8 + (at[2] - '0')));
                i += 3;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

}  // namespace

bool ChangeFolder(const char* path) {
    return path != nullptr && ::chdir(path) == 0;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name, bool foldCase) {
    // Needs its own case because the loop below would insist on a dot and so reject README.
    if (pattern == "*.*") return true;
    auto same = [foldCase](char a, char b) { return a == b || (foldCase && UpperByte(a) == UpperByte(b)); };
    // Iterative match with one backtrack point for the last "*".
    size_t p = 0, n = 0, starAt = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (starAt != std::string::npos) {
            // The last star takes one more byte and matching resumes behind it. For *ab against
            // aab, the star first takes nothing and b fails on the second a; then it takes one a,
            // and ab fits.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over means the name was too short, as with a? against a.
    return p == pattern.size();
}

std::vector<FolderEntry> MatchFolderEntries(const std::string& pattern, bool foldCase) {
    std::string folder = ".";
    std::string namePattern = pattern;
    size_t slash = pattern.rfind('/');
    if (slash != std::string::npos) {
        folder = pattern.substr(0, slash == 0 ? 1 : slash);
        namePattern = pattern.substr(slash + 1);
    }
    if (namePattern.empty()) namePattern.assign(1, '*');
    std::vector<FolderEntry> matched;
    for (const std::string& name : FolderEntries(folder.c_str())) {
        if (!MatchesWildcard(namePattern, name, foldCase)) continue;
        FolderEntry entry;
        entry.name = name;
        std::string full = folder;
        full.push_back('/');
        full.append(name);
        // StatusOf follows links, so a link to a folder counts as a folder, and a dangling link
        // stays listed as none.
        entry.isFolder = StatusOf(full.c_str()).isFolder;
        matched.push_back(entry);
    }
    return matched;
}

FileDetails DetailsOf(const char* path) {
    FileDetails details;
    struct stat info;
    if (path == nullptr || ::stat(path, &info) != 0) return details;
    details.exists = true;
    details.isFolder = S_ISDIR(info.st_mode);
    details.size = static_cast<int64_t>(info.st_size);
    details.modifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    details.writable = CanWrite(path);
    return details;
}

std::vector<MountedDrive> MountedDrives() {
    std::string table;
    std::map<std::string, MountedDrive> byPoint;
    if (ReadWholeFile("/proc/self/mounts", table)) {
        size_t start = 0;
        while (start < table.size()) {
            size_t end = table.find('\n', start);
            if (end == std::string::npos) end = table.size();
            std::string line = table.substr(start, end - start);
            start = end + 1;
            std::vector<std::string> fields;
            size_t at = 0;
            // Only the source, the mount point and the kind are needed. Blanks inside a field are
            // escaped, so the line must be split before it is decoded.
            while (at < line.size() && fields.size() < 3) {
                size_t stop = line.find(' ', at);
                if (stop == std::string::npos) stop = line.size();
                fields.push_back(line.substr(at, stop - at));
                at = stop + 1;
            }
            if (fields.size() < 3) continue;
            MountedDrive drive;
            drive.mountPoint = fields[1];
            drive.path = DecodeMountEscapes(fields[1]);
            drive.type = TypeOfFileSystem(fields[2], fields[0]);
            // A later mount on the same point hides the earlier one.
            byPoint[drive.mountPoint] = drive;
        }
    }
    std::vector<MountedDrive> drives;
    for (auto& [point, drive] : byPoint) {
        // Filtering waits until the map is complete, so an inactive mount on top of a fixed one
        // hides it instead of letting the covered one show.
        if (drive.type >= kDriveRemovable && drive.type <= kDriveRamdisk) drives.push_back(drive);
    }
    return drives;
}

bool DriveHolding(const std::string& path, MountedDrive& drive) {
    bool found = false;
    size_t longest = 0;
    for (const MountedDrive& candidate : MountedDrives()) {
        const std::string& point = candidate.path;
        // The byte after the mount point must be a slash, or /home would seem to hold /homework.
        // The root already ends in one and needs its own test.
        bool holds = point == "/" || path == point ||
                     (path.size() > point.size() && path.compare(0, point.size(), point) == 0 &&
                      path[point.size()] == '/');
        if (holds && (!found || point.size() > longest)) {
            drive = candidate;
            longest = point.size();
            found = true;
        }
    }
    return found;
}

std::string FolderOnDrive(const MountedDrive& drive) {
    std::string current = CurrentFolder();
    MountedDrive holding;
    if (!current.empty() && DriveHolding(current, holding) && holding.path == drive.path) return current;
    return drive.path;
}

bool SpaceOfDrive(const std::string& path, DriveSpace& space) {
    struct statvfs info;
    if (::statvfs(path.c_str(), &info) != 0) return false;
    // statvfs counts blocks in units of f_frsize; f_bsize stands in when that is zero. With 4096,
    // 1000 blocks are 4096000 bytes.
    uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    space.totalBytes = static_cast<uint64_t>(info.f_blocks) * unit;
    // f_bfree includes blocks reserved for root, so an ordinary user may be able to fill less than
    // this.
    space.freeBytes = static_cast<uint64_t>(info.f_bfree) * unit;
    space.bytesPerCluster = static_cast<uint32_t>(unit);
    return true;
}

}  // namespace platform
