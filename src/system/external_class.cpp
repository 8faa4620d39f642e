#include "system/external_class.h"

#include <new>
#include <string>
#include <vector>

#include "classes/builtin_dispatch.h"
#include "classes/builtin_methods.h"
#include "classes/instance.h"
#include "system/class_errors.h"
#include "system/instance_handles.h"
#include "values/arguments.h"
#include "values/error_numbers.h"
#include "values/exception.h"

namespace {

constexpr char kPerformLabel[] = "ExternalClassInstance^Perform";
// The export that takes the callback's address: calling it by PERFORM would hand the library a
// text in its place, which the library would later call as code.
constexpr char kSetCallbackExport[] = "SetCallback";

const ArgumentSpec kNameSpec[] = {{1, kArgNonBlankString, kRequired, nullptr, 0}};

void RaiseExternalError(const Value& text) { RaiseClassError(kErrorInvalidInstance, text); }

// The texts handed to an export: the arguments from the second on. An omitted one is the nil
// value, whose text the library sees; a Value naming an instance has no text.
std::vector<std::string> TextsAfterTheFirst(const ValueList& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (size_t i = 1; i < args.size(); ++i) texts.emplace_back(args[i].view());
    return texts;
}

}  // namespace

bool FindExternalMethod(std::string_view upperName, ExternalMethod& method) {
    if (upperName == kExternalMethodNames[0]) {
        method = ExternalMethod::Initialize;
        return true;
    }
    if (upperName == kExternalMethodNames[1]) {
        method = ExternalMethod::Perform;
        return true;
    }
    return false;
}

ExternalClassBody::~ExternalClassBody() {
    try {
        UnloadLibrary();
    } catch (...) {
        // Out of memory while copying the handle text: the library is unloaded with the body.
    }
}

void ExternalClassBody::Initialize(Value& result, const ValueList& args, uint32_t instanceNumber) {
    CheckArgumentList(Value("ExternalClassInstance^Initialize"), kNameSpec, 1, args, true);
    // A library that an earlier INITIALIZE loaded is terminated and unloaded, not left behind.
    UnloadLibrary();
    MakeInstanceHandle(handleText_, instanceNumber);
    programName_ = args[0];
    if (!library_.Load(programName_.str())) {
        FormatString(result, "Program %s was not found.", programName_.c_str());
        return;
    }
    // Set with every library, so that nothing that set another handler meanwhile stays in its place.
    platform::SetLibraryCallbackHandler(&AnswerLibraryCallback);
    const std::string handle = handleText_.str();
    library_.SetCallback(handle);
    result = library_.Call("Initialize", handle, TextsAfterTheFirst(args)).value_or("");
}

void ExternalClassBody::Perform(Value& result, const ValueList& args) {
    CheckArgumentList(Value(kPerformLabel), kNameSpec, 1, args, true);
    const std::string exportName = args[0].str();
    std::optional<std::string> answer;
    if (exportName != kSetCallbackExport) answer = library_.Call(exportName, handleText_.str(), TextsAfterTheFirst(args));
    if (!answer) {
        Value note;
        FormatString(note, "%s note, method %s was not found", kPerformLabel, exportName.c_str());
        RaiseExternalError(note);
        result = NilValue;
        return;
    }
    result = *answer;
}

void ExternalClassBody::UnloadLibrary() {
    const std::string handle = handleText_.str();
    ReleaseInstanceHandle(handle);
    handleText_ = "";
    library_.Terminate(handle);
    library_.Unload();
}

void ExternalClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    ExternalMethod method;
    if (!FindExternalMethod(name.view(), method)) {
        DispatchUnhandledName(*this, result, name, args);
    } else if (method == ExternalMethod::Initialize) {
        body.Initialize(result, args, number);
    } else {
        body.Perform(result, args);
    }
}

void ExternalClassInstance::EndOutsideBinding() noexcept {
    try {
        body.UnloadLibrary();
    } catch (...) {
        // Out of memory while copying the handle text: the body unloads the library when it goes.
    }
}

std::optional<std::string> AnswerLibraryCallback(std::string_view handle, std::string_view method,
                                                 std::vector<std::string> texts) {
    Instance* instance = FindInstanceByHandle(handle);
    if (instance == nullptr) return std::nullopt;
    ValueList args;
    try {
        for (const std::string& text : texts) args.emplace_back(text);
    } catch (const std::bad_alloc&) {
        // The method runs with the arguments gathered so far.
    }
    Value result;
    InvokeMethodOf(result, *instance, Value(method).ToUpper(), args);
    return result.str();
}
