// Shared objects loaded while the interpreter runs (dlopen), and their exports by name.
#pragma once

#include <string>

namespace platform {

// One loaded library, owned: unloaded when the object goes.
class DynamicLibrary {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library in place of (after unloading) the one held. A name holding "/" is a path,
    // relative to the current folder unless it begins with "/" ("./libx.so"). A name without one
    // is searched by the system loader's own rules (LD_LIBRARY_PATH, the loader's cache, the
    // system folders): zav adds no folder, not even the current one. Every symbol of the library
    // is bound now, so a library that needs a missing one fails here, not in a later call.
    // False, with ErrorText telling why, when it cannot be loaded.
    bool Open(const std::string& name);
    bool IsOpen() const { return handle_ != nullptr; }
    void Close();
    const std::string& ErrorText() const { return error_; }

    // The export of exactly this name, case included; null when there is none or nothing is
    // loaded.
    void* Find(const std::string& exportName) const;

  private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform
