#include "system/clipboard_class.h"

#include "builtins/builtin_support.h"
#include "platform/clipboard.h"
#include "values/arguments.h"

namespace {

constexpr ArgumentSpec kTextSpec[] = {{1, kArgAny, kRequired}};

// Without a display both calls answer at once: reading "", setting "0".
SystemAnswer GetText(NoState&, const ValueList& args) {
    CheckNoArguments(Value("ClipboardClass^GetText"), args);
    return TextAnswer(Value(NormaliseLineEnds(platform::ClipboardText())));
}

SystemAnswer SetText(NoState&, const ValueList& args) {
    CheckArgumentList(Value("ClipboardClass^SetText"), kTextSpec, 1, args);
    return TextAnswer(Value(platform::SetClipboardText(args[0].view()) ? "1" : "0"));
}

constexpr SystemMethod<NoState> kClipboardMethods[] = {
    {"GETTEXT", GetText},
    {"SETTEXT", SetText},
    {"TOSTRING", GetText},
};

}  // namespace

const SystemMethod<NoState>* FindClipboardMethod(std::string_view upperName) {
    return FindSystemMethod(kClipboardMethods, upperName);
}

std::string NormaliseLineEnds(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    bool lineOpen = false;  // text after the last line end
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            joined.push_back(c);
            lineOpen = true;
            continue;
        }
        // CR LF and LF CR are one line end.
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
        joined.push_back('\n');
        lineOpen = false;
    }
    // The joined lines have no LF after the last one.
    if (!lineOpen && !joined.empty()) joined.pop_back();
    return joined;
}
