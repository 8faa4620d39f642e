// Form definition files: the text file that tells the form assistant its window title, its
// forms (one tab each) with their caption/field lines, button captions, the program that
// computes the outputs, the registry key of the exchange and an optional help document. The
// form assistant only ever reads it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace companions {

inline constexpr long long kMostDefinitionBytes = 57344;
inline constexpr unsigned kMostFieldsPerForm = 32;

struct FormEntry {
    std::string programName;  // the script's name and the form's registry subkey
    std::string tabCaption;
    std::string description;  // the top box's text and the print title
    unsigned fieldCount = 0;
};

// A button-caption line: a new caption for a control, and a new tip when the line gives one.
struct ButtonCaption {
    int controlId;
    std::string caption;
    std::optional<std::string> tip;
};

struct FormDefinition {
    std::optional<std::string> title;  // none for a file without a title line
    bool dataAcquisition = false;
    std::string programToRun;
    std::string registryKey;
    std::string helpDocument;
    std::vector<FormEntry> forms;
    // The field lines of all forms in file order; those of form k follow those of forms 0 to
    // k-1, as many as its field count.
    std::vector<std::string> fieldLines;
    std::vector<ButtonCaption> buttonCaptions;  // in file order
    bool okCaptionSet = false;
    bool closeCaptionSet = false;

    size_t FirstFieldOf(size_t form) const;
};

struct DefinitionCheck {
    enum Outcome {
        kAccepted,
        kMissing,  // `message` is the question whether to create the file
        kRefused,
    };
    Outcome outcome;
    std::string message;
};

// The checks made before the dialog opens: size, existence, readability, and no NUL byte in
// the first 255 bytes.
DefinitionCheck CheckDefinitionFile(const std::string& name);

// Reads the file into `definition` (a file that cannot be opened reads as empty). False, with
// the message to show, for a second form in data acquisition mode or a form with more than 32
// fields.
bool ReadDefinitionFile(const std::string& name, FormDefinition& definition, std::string& message);

}  // namespace companions
