// The colour writer of console text: ESC "[" ... "m" sequences in the text change one console
// text attribute (the model of colour bits below), and each change reaches the terminal as one
// SGR sequence. The attribute stays in force until changed; it is reset when the process ends
// if any colour was ever set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class StandardStreams;
}

// Bits of the attribute: 0x01 blue, 0x02 green, 0x04 red, 0x08 foreground intensity; 0x10,
// 0x20, 0x40, 0x80 the same for the background.
constexpr uint16_t kDefaultConsoleAttribute = 0x07;

// The terminal's attribute as the writer last set it.
extern uint16_t ConsoleTextAttribute;

// Applies one colour parameter (0, 1, 30-37, 40-47) to the attribute; false for any other
// number, which changes nothing.
bool ApplyConsoleColours(int number, uint16_t& attribute);

// The SGR sequence that puts the attribute in force on a terminal.
std::string SgrForAttribute(uint16_t attribute);

// Where the walk writes: plain text and SGR sequences, in order.
using ColourTextSink = std::function<void(std::string_view bytes)>;

// Walks the text: the parts outside the sequences go to the sink unchanged; each parameter
// between ESC "[" and "m" (separated by ";", read as a decimal number, empty as 0) is applied
// to ConsoleTextAttribute, and a sequence that changed it sends its SGR sequence.
void WriteColouredText(std::string_view text, const ColourTextSink& sink);

// The writer for standard output when it is a terminal (installed as the default stream's
// colour writer by the process's streams).
void WriteColouredStandardOutput(platform::StandardStreams& streams, std::string_view text);
// The writer for the console stream's terminal.
void WriteColouredTerminal(std::string_view text);
