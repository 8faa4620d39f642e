/*
 * Wraps dlopen, dlsym and dlclose around a single handle that is null while nothing is loaded; a
 * failed load leaves a message to read.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <cstring>

namespace platform {

namespace {

// dlopen and dlsym stop at a NUL: a name holding one would name something else.
bool HoldsNul(const std::string& name) {
    return std::strlen(name.c_str()) != name.size();
}

}  // namespace

DynamicLibrary::~DynamicLibrary() {
    Close();
}

bool DynamicLibrary::Open(const std::string& name) {
    Close();
    error_.clear();
    if (name.empty() || HoldsNul(name)) {
        error_ = "not a library name";
        return false;
    }
    handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // dlerror may return null, and later calls can overwrite its text, so the message is
        // copied into error_ at once.
        const char* why = ::dlerror();
        error_ = why != nullptr ? why : "cannot be loaded";
    }
    return handle_ != nullptr;
}

void DynamicLibrary::Close() {
    if (handle_ == nullptr) return;
    ::dlclose(handle_);
    // Makes a second Close, such as the destructor's, do nothing.
    handle_ = nullptr;
}

void* DynamicLibrary::Find(const std::string& exportName) const {
    if (handle_ == nullptr || exportName.empty() || HoldsNul(exportName)) return nullptr;
    return ::dlsym(handle_, exportName.c_str());
}

}  // namespace platform
