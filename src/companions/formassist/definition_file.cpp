/*
 * Checks a form definition file and reads it line by line into a FormDefinition. The first
 * character of a line decides most cases: settings come out first, the first line left over is the
 * title, and the rest are button captions, fields or forms. Fields of all forms go into one flat
 * list while the newest form counts its own, so the order of lines in the file ties a field to its
 * form.
 */
#include "formassist/definition_file.h"

#include <algorithm>
#include <string_view>

#include "common/split_string_array.h"
#include "common/text_lines.h"
#include "formassist/form_controls.h"
#include "platform/files.h"
#include "values/case_folding.h"

namespace companions {

namespace {

constexpr int kBinaryTestBytes = 255;
constexpr size_t kButtonCaptionWordLength = 13;


struct ButtonKeyRow {
    const char* key;
    int controlId;
};

// Two keys, "ok" and "perform", lead to the same button; the keys match in either case.
constexpr ButtonKeyRow kButtonKeys[] = {
    {"ok", kOkButton},           {"perform", kOkButton},         {"reset", kResetButton},
    {"print", kPrintButton},     {"close", kCloseButton},        {"interactive", kInteractiveBox},
    {"stayontop", kStayOnTopBox}, {"help", kHelpButton},
};

std::string_view SkipBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// A missing item reads as empty, so a form line may give fewer than three items.
std::string Item(const CSplitStringArray& items, size_t index) {
    return index < items.size() ? items[index] : std::string();
}

// Item 1 is the key, item 2 the caption and item 3 an optional tip. "buttoncaption,close,Quit"
// renames the close button and leaves its tip alone. Lines with fewer than three items or an
// unknown key are passed over.
void ReadButtonCaption(std::string_view line, FormDefinition& definition) {
    CSplitStringArray items;
    items.SplitCommaList(line, -1);
    if (items.size() < 3) return;
    for (const ButtonKeyRow& row : kButtonKeys) {
        if (!EqualsIgnoringCase(items[1], row.key)) continue;
        ButtonCaption caption{row.controlId, items[2], std::nullopt};
        if (items.size() > 3 && !items[3].empty()) caption.tip = items[3];
        definition.buttonCaptions.push_back(std::move(caption));
        // These flags stop the dialog from putting its own default captions over the ones from the
        // file.
        if (row.controlId == kOkButton) definition.okCaptionSet = true;
        if (row.controlId == kCloseButton) definition.closeCaptionSet = true;
        return;
    }
}

}  // namespace

// With field counts 3, 5 and 2, form 2 starts at field 8. An index past the last form gives the
// total.
size_t FormDefinition::FirstFieldOf(size_t form) const {
    size_t first = 0;
    for (size_t k = 0; k < form && k < forms.size(); ++k) first += forms[k].fieldCount;
    return first;
}

DefinitionCheck CheckDefinitionFile(const std::string& name) {
    const platform::FileStatus status = platform::StatusOf(name.c_str());
    // A file of exactly kMostDefinitionBytes still passes.
    if (status.exists && status.size > kMostDefinitionBytes)
        return {DefinitionCheck::kRefused, "File " + name + " is TOO BIG"};
    if (!status.exists)
        return {DefinitionCheck::kMissing, "File " + name + " does not exist. Do you want to create it?"};
    // A folder is never opened; it takes the same refusal as a file that fails to open.
    const int file = status.isFolder ? platform::kNoDescriptor : platform::OpenFile(name.c_str(), false, false);
    if (file == platform::kNoDescriptor) return {DefinitionCheck::kRefused, "Could not open " + name};
    char head[kBinaryTestBytes];
    const int64_t got = platform::ReadBytes(file, head, kBinaryTestBytes);
    platform::CloseFile(file);
    // A short read is refused: a 100-byte file must yield 100 bytes, a longer one 255. An empty
    // file yields 0 and passes.
    if (got < 0 || got < std::min<int64_t>(kBinaryTestBytes, status.size)) return {DefinitionCheck::kRefused, name + " could not be accessed."};
    if (std::string_view(head, static_cast<size_t>(got)).find('\0') != std::string_view::npos)
        return {DefinitionCheck::kRefused, name + " contains binary data"};
    return {DefinitionCheck::kAccepted, {}};
}

// Entries are appended to `definition`, so it should come in fresh; after a false return it holds
// what was read up to then.
bool ReadDefinitionFile(const std::string& name, FormDefinition& definition, std::string& message) {
    std::string bytes;
    if (!platform::ReadWholeFile(name.c_str(), bytes)) bytes.clear();
    bool titleSeen = false;
    // The lines are views into `bytes`, so whatever is kept below is copied into its own string.
    for (std::string_view line : TextFileLines(bytes)) {
        const std::string_view text = SkipBlanks(line);
        if (text.empty() || text[0] == ';') continue;
        std::string* setting = nullptr;
        // The marks count only in the first column of the untrimmed line, which is not empty here.
        // A mark with nothing after it keeps the earlier value; a repeated one replaces it.
        if (line[0] == '!') setting = &definition.programToRun;
        if (line[0] == ':') setting = &definition.registryKey;
        if (line[0] == '?') setting = &definition.helpDocument;
        if (setting != nullptr) {
            const std::string_view rest = SkipBlanks(line.substr(1));
            if (!rest.empty()) *setting = std::string(rest);
            continue;
        }
        if (!titleSeen) {
            titleSeen = true;
            // "Get Voltage" switches data acquisition on and leaves "Voltage" as the title.
            if (StartsWithIgnoringCase(text, "Get ")) {
                definition.dataAcquisition = true;
                definition.title = std::string(text.substr(4));
            } else {
                definition.title = std::string(text);
            }
            continue;
        }
        if (StartsWithIgnoringCase(line, std::string_view("buttoncaption", kButtonCaptionWordLength))) {
            ReadButtonCaption(line, definition);
        } else if (line[0] == ' ') {
            // A field line before the first form belongs to no form and is left out.
            if (definition.forms.empty()) continue;
            definition.fieldLines.emplace_back(text);
            ++definition.forms.back().fieldCount;
        } else {
            if (definition.dataAcquisition && !definition.forms.empty()) {
                message = "Only 1 form is supported in data acquisition mode.\n\nYour form definition file '" +
                          name + "' had more than one form defined.";
                return false;
            }
            CSplitStringArray items;
            items.SplitCommaList(text, -1);
            definition.forms.push_back({Item(items, 0), Item(items, 1), Item(items, 2), 0});
        }
    }
    // The limit is tested after the whole file is read, so the message can give the full count. 32
    // fields pass, 33 do not; the dialog uses the count as a number of slots.
    for (const FormEntry& form : definition.forms) {
        if (form.fieldCount > kMostFieldsPerForm) {
            message = "Only 32 fields are supported per form.\n\nYour form definition file '" + name + "' has " +
                      std::to_string(form.fieldCount) + " fields defined for program " + form.programName + ".";
            return false;
        }
    }
    return true;
}

}  // namespace companions
