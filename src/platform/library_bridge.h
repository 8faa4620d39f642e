// The protocol by which zav calls outside libraries and they call back. Everything that crosses
// is an 8-bit NUL-terminated text: a library sees each text up to its first NUL, and the texts zav
// passes live only for the call. Calls go both ways with the C convention of a function taking a
// variable number of arguments, and a variable list ends with a null pointer:
//   SetCallback(handle, callback)          zav to the library; result ignored
//   Initialize(handle, text..., NULL)      zav to the library; answers a text or null
//   <any export>(handle, text..., NULL)    zav to the library; answers a text or null
//   Terminate(handle)                      zav to the library; result ignored
//   callback(handle, method, text..., NULL)  the library to zav; answers a text or null
// A text answered across the bridge is allocated with malloc and belongs to the receiver, who
// frees it: zav frees what an export answers, the library what the callback answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dynamic_library.h"

namespace platform {

// The callback's C form, the one address handed to every library.
using LibraryCallback = char* (*)(const char* handle, const char* method, ...);

// What a call back from a library reaches in zav: the handle and the method name (a null pointer
// reads as "") and the texts up to the null pointer. It answers the text to hand back, or nothing
// for a null pointer. It may throw: the error is kept, every later call back in the same call
// into the library answers null, and the error is thrown again by that call once the library has
// returned, so that it never passes through the library's own frames.
using LibraryCallbackHandler = std::function<std::optional<std::string>(
    std::string_view handle, std::string_view method, std::vector<std::string> texts)>;

// The handler for every library; the callback answers null while none is set.
void SetLibraryCallbackHandler(LibraryCallbackHandler handler);
LibraryCallback LibraryCallbackEntry();

// A library spoken to by the protocol above. The callback reaches the handler only on the thread
// that called into the library, and only while that call runs; at any other time, and from any
// other thread, it answers null at once and nothing in zav runs.
class OutsideLibrary {
  public:
    // Loads as DynamicLibrary::Open does.
    bool Load(const std::string& name) { return library_.Open(name); }
    bool IsLoaded() const { return library_.IsOpen(); }
    const std::string& LoadErrorText() const { return library_.ErrorText(); }
    void Unload() { library_.Close(); }

    // Each call is made only when the library exports it; false when it does not. What the
    // handler threw during the call is thrown here after the library has returned.
    bool SetCallback(const std::string& handle);
    // Nothing when the library has no export of exactly that name (or none is loaded); else the
    // text it answered, "" for a null pointer. The answered block is freed on every path.
    std::optional<std::string> Call(const std::string& exportName, const std::string& handle,
                                    const std::vector<std::string>& texts);
    // Never throws: an error thrown by the handler during Terminate is dropped, since what
    // terminates is being destroyed.
    bool Terminate(const std::string& handle) noexcept;

  private:
    DynamicLibrary library_;
};

}  // namespace platform
