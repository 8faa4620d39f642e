// What the STREAM built-in offers the folder, file and drive classes besides its body
// (BuiltinStream in builtin_bodies.h, which they may call with DRIVE and FILEINFO).
#pragma once

// True when the path exists and is a folder; false when it does not exist or is a file.
bool IsExistingDirectory(const char* path);
