#include "platform/question.h"

#include <string>

#include "platform/stdio.h"
#include "platform/terminal.h"

namespace platform {

namespace {

constexpr int kCtrlC = 3;
constexpr int kCtrlD = 4;
constexpr int kBackspace = 8;
constexpr int kCtrlU = 21;
constexpr int kEscape = 27;
constexpr int kDelete = 127;
// More than any answer needs; further keys are not taken.
constexpr size_t kLongestAnswer = 80;

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Takes one character off the end (all bytes of a UTF-8 one) and off the screen.
void EraseLast(std::string& answer) {
    if (answer.empty()) return;
    while (answer.size() > 1 && IsContinuationByte(answer.back())) answer.pop_back();
    answer.pop_back();
    WriteTerminal("\b \b");
}

// The rest of a key's escape sequence (an arrow key sends ESC [ A), when it has already come.
void SkipEscapeSequence() {
    if (!TerminalKeyWaiting()) return;
    int key = ReadTerminalKey();
    if (key != '[' && key != 'O') return;
    while (TerminalKeyWaiting()) {
        key = ReadTerminalKey();
        if (key < 0 || (key >= 0x40 && key <= 0x7E)) return;
    }
}

// The answer line, or false when the question was broken off (no terminal, Ctrl-C, Ctrl-D,
// the end of input, a halt).
bool ReadAnswer(std::string& answer, const volatile std::sig_atomic_t* halt) {
    RawKeyboardScope raw;
    for (;;) {
        int key = ReadTerminalKey(halt);
        if (key < 0 || key == kCtrlC || key == kCtrlD) return false;
        if (key == '\r' || key == '\n') return true;
        if (key == kBackspace || key == kDelete) {
            EraseLast(answer);
        } else if (key == kCtrlU) {
            while (!answer.empty()) EraseLast(answer);
        } else if (key == kEscape) {
            SkipEscapeSequence();
        } else if (key >= ' ' && answer.size() < kLongestAnswer) {
            answer.push_back(static_cast<char>(key));
            WriteTerminal(std::string_view(&answer.back(), 1));
        }
    }
}

bool IsYes(const std::string& answer) {
    size_t first = answer.find_first_not_of(' ');
    size_t last = answer.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    std::string word = answer.substr(first, last - first + 1);
    for (char& c : word) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return word == "y" || word == "yes";
}

}  // namespace

bool AskYesNo(std::string_view caption, std::string_view question, const volatile std::sig_atomic_t* halt) {
    if (!TerminalAvailable()) return false;
    FlushStandardOutput();
    std::string prompt(caption);
    if (!prompt.empty()) prompt += ": ";
    prompt.append(question);
    prompt += " [y/N] ";
    if (!WriteTerminal(prompt)) return false;
    std::string answer;
    bool complete = ReadAnswer(answer, halt);
    WriteTerminal("\n");
    return complete && IsYes(answer);
}

}  // namespace platform
