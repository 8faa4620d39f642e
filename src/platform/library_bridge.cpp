#include "platform/library_bridge.h"

#include <ffi.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

namespace platform {

namespace {

// One call into a library that is running on this thread; calls nest when a method run by the
// callback calls into a library again.
struct OutgoingCall {
    OutgoingCall* outer;
    std::exception_ptr error;
};

thread_local OutgoingCall* currentCall = nullptr;

LibraryCallbackHandler& Handler() {
    static LibraryCallbackHandler handler;
    return handler;
}

// The block a library answered, freed on every path.
class AnsweredBlock {
  public:
    explicit AnsweredBlock(void* block) : block_(static_cast<char*>(block)) {}
    ~AnsweredBlock() { std::free(block_); }
    AnsweredBlock(const AnsweredBlock&) = delete;
    AnsweredBlock& operator=(const AnsweredBlock&) = delete;
    std::string Text() const { return block_ != nullptr ? std::string(block_) : std::string(); }

  private:
    char* block_;
};

// A block for the library to own: the text up to its first NUL, then zero bytes.
char* NewBlock(const std::string& text) {
    char* block = static_cast<char*>(std::calloc(text.size() + 1, 1));
    if (block != nullptr) std::memcpy(block, text.c_str(), std::strlen(text.c_str()));
    return block;
}

// One call with pointer arguments, the first fixed and the rest in the variable part. Everything
// is allocated when it is made, so that running it allocates nothing.
class PointerCall {
  public:
    PointerCall(std::vector<void*> arguments, bool answersPointer)
        : arguments_(std::move(arguments)), types_(arguments_.size(), &ffi_type_pointer),
          values_(arguments_.size()), answersPointer_(answersPointer) {
        for (size_t i = 0; i < arguments_.size(); ++i) values_[i] = &arguments_[i];
        ffi_type* result = answersPointer ? &ffi_type_pointer : &ffi_type_void;
        prepared_ = ffi_prep_cif_var(&cif_, FFI_DEFAULT_ABI, 1, static_cast<unsigned>(arguments_.size()),
                                     result, types_.data()) == FFI_OK;
    }

    // Answers the function's pointer result; null for one that answers nothing.
    void* Run(void* function) {
        if (!prepared_) return nullptr;
        ffi_arg answer = 0;
        ffi_call(&cif_, FFI_FN(function), &answer, values_.data());
        return answersPointer_ ? reinterpret_cast<void*>(static_cast<uintptr_t>(answer)) : nullptr;
    }

  private:
    std::vector<void*> arguments_;
    std::vector<ffi_type*> types_;
    std::vector<void*> values_;
    bool answersPointer_;
    bool prepared_ = false;
    ffi_cif cif_;
};

// Runs one call into a library with the callback open to it; `error` is what the handler threw
// meanwhile (null when nothing).
void* RunWithCallbackOpen(PointerCall& call, void* function, std::exception_ptr& error) {
    OutgoingCall outgoing = {currentCall, nullptr};
    currentCall = &outgoing;
    void* answer = call.Run(function);
    currentCall = outgoing.outer;
    error = outgoing.error;
    return answer;
}

void* TextArgument(const std::string& text) {
    return const_cast<char*>(text.c_str());
}

extern "C" char* ZavLibraryCallback(const char* handle, const char* method, ...) {
    OutgoingCall* call = currentCall;
    if (call == nullptr || call->error != nullptr || !Handler()) return nullptr;
    std::vector<std::string> texts;
    va_list list;
    va_start(list, method);
    try {
        texts.reserve(10);
        for (const char* text = va_arg(list, const char*); text != nullptr;
             text = va_arg(list, const char*))
            texts.emplace_back(text);
    } catch (...) {
        // Out of memory while copying: the method runs with the texts taken so far.
    }
    va_end(list);
    try {
        std::optional<std::string> answer =
            Handler()(handle != nullptr ? handle : "", method != nullptr ? method : "", std::move(texts));
        return answer ? NewBlock(*answer) : nullptr;
    } catch (...) {
        call->error = std::current_exception();
        return nullptr;
    }
}

}  // namespace

void SetLibraryCallbackHandler(LibraryCallbackHandler handler) {
    Handler() = std::move(handler);
}

LibraryCallback LibraryCallbackEntry() {
    return &ZavLibraryCallback;
}

bool OutsideLibrary::SetCallback(const std::string& handle) {
    void* function = library_.Find("SetCallback");
    if (function == nullptr) return false;
    PointerCall call({TextArgument(handle), reinterpret_cast<void*>(LibraryCallbackEntry())}, false);
    std::exception_ptr error;
    RunWithCallbackOpen(call, function, error);
    if (error != nullptr) std::rethrow_exception(error);
    return true;
}

std::optional<std::string> OutsideLibrary::Call(const std::string& exportName, const std::string& handle,
                                                const std::vector<std::string>& texts) {
    void* function = library_.Find(exportName);
    if (function == nullptr) return std::nullopt;
    std::vector<void*> arguments;
    arguments.reserve(texts.size() + 2);
    arguments.push_back(TextArgument(handle));
    for (const std::string& text : texts) arguments.push_back(TextArgument(text));
    arguments.push_back(nullptr);
    PointerCall call(std::move(arguments), true);
    std::exception_ptr error;
    AnsweredBlock block(RunWithCallbackOpen(call, function, error));
    if (error != nullptr) std::rethrow_exception(error);
    return block.Text();
}

bool OutsideLibrary::Terminate(const std::string& handle) noexcept {
    void* function = library_.Find("Terminate");
    if (function == nullptr) return false;
    try {
        PointerCall call({TextArgument(handle)}, false);
        std::exception_ptr dropped;
        RunWithCallbackOpen(call, function, dropped);
    } catch (...) {
        // Out of memory before the call: the library is unloaded without it.
        return false;
    }
    return true;
}

}  // namespace platform
