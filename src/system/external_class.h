// EXTERNALCLASS: the bridge to shared libraries that others write. An instance loads one library,
// calls its exports by name with text arguments and takes a text back from each, and hands the
// library a callback through which it invokes methods of interpreter instances (see
// platform/library_bridge.h for the protocol, which outside libraries are built against).
//
// A library named without a "/" is found by the system loader's own search (LD_LIBRARY_PATH, its
// cache, the system folders), never in the current folder; "./libx.so" names one there.
//
// The instance type keeps an ExternalClassBody; its dispatcher hands INITIALIZE and PERFORM to
// the body and every other name to the lineage dispatch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classes/instance.h"
#include "platform/library_bridge.h"
#include "values/value.h"

enum class ExternalMethod { Initialize, Perform };

// The method names the class lists, in order.
inline constexpr const char* kExternalMethodNames[] = {"INITIALIZE", "PERFORM"};
// The method of an upper-cased name; false for a name the body does not answer.
bool FindExternalMethod(std::string_view upperName, ExternalMethod& method);

class ExternalClassBody {
  public:
    ExternalClassBody() = default;
    // Unloads the library as UnloadLibrary does.
    ~ExternalClassBody();
    ExternalClassBody(const ExternalClassBody&) = delete;
    ExternalClassBody& operator=(const ExternalClassBody&) = delete;

    // INITIALIZE (library name, texts...): a library loaded before is unloaded first; then the
    // instance's handle text is issued (from its number), the library is loaded, its SetCallback
    // and Initialize exports are called, and the answer is Initialize's text: "" for success, a
    // note otherwise, or "Program %s was not found." when the library cannot be loaded.
    void Initialize(Value& result, const ValueList& args, uint32_t instanceNumber);
    // PERFORM (export name, texts...): the export's text. An export the library does not have
    // (names are exact, case included), and any export when no library is loaded, is the note
    // "ExternalClassInstance^Perform note, method %s was not found" raised as error 52
    // (OBJECTION when trapped, else SYNTAX); where a CALL ON trap takes it, the answer is the
    // nil value. An interpreter error raised in a method the library called back is raised here
    // once the export has returned.
    void Perform(Value& result, const ValueList& args);
    // Calls the library's Terminate, releases the handle text (so that a call back, Terminate's
    // own included, resolves to nothing) and unloads the library. Nothing when none is loaded.
    void UnloadLibrary();

    const Value& programName() const { return programName_; }
    const Value& handleText() const { return handleText_; }
    bool IsLoaded() const { return library_.IsLoaded(); }

  private:
    Value programName_;
    Value handleText_;
    platform::OutsideLibrary library_;
};

// The instance type of EXTERNALCLASS (and of a user class built on it): INITIALIZE and PERFORM
// go to the body, every other name to the lineage dispatch, so that a library's call back
// reaches the methods of a user class built on this one.
class ExternalClassInstance : public Instance {
  public:
    using Instance::Instance;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    // The library's Terminate runs and the library goes before the TERMINATE methods of a user
    // class built on this one.
    void EndOutsideBinding() noexcept override;

    ExternalClassBody body;
};

// What a library's call back does: the instance its handle text names (none: a null answer)
// runs the upper-cased method with the texts as its arguments, as a program's instance~method
// would from the running activation, and its result text is the answer. Installed by INITIALIZE;
// exposed for tests.
std::optional<std::string> AnswerLibraryCallback(std::string_view handle, std::string_view method,
                                                 std::vector<std::string> texts);
