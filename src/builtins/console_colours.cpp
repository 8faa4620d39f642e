#include "builtins/console_colours.h"

#include <cstdlib>

#include "platform/stdio.h"
#include "platform/terminal.h"

uint16_t ConsoleTextAttribute = kDefaultConsoleAttribute;

namespace {

struct ColourRule {
    int number;
    uint16_t clear;
    uint16_t set;
};

constexpr ColourRule kColourRules[] = {
    {0, 0x08, 0x00},  {1, 0x00, 0x08},  {30, 0x0F, 0x00}, {31, 0x03, 0x04}, {32, 0x05, 0x02},
    {33, 0x01, 0x06}, {34, 0x07, 0x01}, {35, 0x02, 0x05}, {36, 0x04, 0x03}, {37, 0x00, 0x07},
    {40, 0xF0, 0x00}, {41, 0xF0, 0x40}, {42, 0xD0, 0x20}, {43, 0x90, 0x60}, {44, 0xE0, 0x10},
    {45, 0xA0, 0x50}, {46, 0xC0, 0x30}, {47, 0x00, 0xF0},
};

// Where colours were set, so that the end of the process can put the terminal's own back.
bool standardOutputColoured = false;
bool terminalColoured = false;
bool resetRegistered = false;

void ResetColoursAtExit() {
    if (ConsoleTextAttribute == kDefaultConsoleAttribute) return;
    static constexpr char kReset[] = "\x1b[0m";
    if (standardOutputColoured) {
        platform::StandardStreams& streams = platform::ProcessStandardStreams();
        streams.WriteOutput(kReset);
        streams.FlushOutput();
    }
    if (terminalColoured) platform::WriteTerminal(kReset);
}

void NoteColoured(bool& where) {
    where = true;
    if (!resetRegistered) {
        resetRegistered = true;
        std::atexit(&ResetColoursAtExit);
    }
}

// The colour index of SGR (red 1, green 2, blue 4) for the three colour bits of the model.
char SgrColourDigit(uint16_t bits) {
    int index = ((bits & 0x01) ? 4 : 0) | ((bits & 0x02) ? 2 : 0) | ((bits & 0x04) ? 1 : 0);
    return static_cast<char>('0' + index);
}

// A parameter as a decimal number: leading blanks and a sign, digits up to the first other byte.
int ParameterNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        if (number > 100000) number = 100000;  // far outside the table either way
    }
    return static_cast<int>(negative ? -number : number);
}

}  // namespace

bool ApplyConsoleColours(int number, uint16_t& attribute) {
    for (const ColourRule& rule : kColourRules) {
        if (rule.number != number) continue;
        attribute = static_cast<uint16_t>((attribute & ~rule.clear) | rule.set);
        return true;
    }
    return false;
}

std::string SgrForAttribute(uint16_t attribute) {
    // White on black is the terminal's own colours: plain SGR 0 gives them back as the user set them.
    std::string sgr = "\x1b[0";
    if (attribute & 0x08) sgr += ";1";
    uint16_t foreground = attribute & 0x07;
    if (foreground != 0x07) {
        sgr += ";3";
        sgr += SgrColourDigit(foreground);
    }
    uint16_t background = (attribute >> 4) & 0x07;
    bool backgroundIntense = (attribute & 0x80) != 0;
    if (background != 0 || backgroundIntense) {
        sgr += backgroundIntense ? ";10" : ";4";
        sgr += SgrColourDigit(background);
    }
    sgr += 'm';
    return sgr;
}

void WriteColouredText(std::string_view text, const ColourTextSink& sink) {
    size_t position = 0;
    while (position < text.size()) {
        size_t escape = text.find("\x1b[", position);
        if (escape == std::string_view::npos) break;
        if (escape > position) sink(text.substr(position, escape - position));
        size_t parameter = escape + 2;
        uint16_t before = ConsoleTextAttribute;
        bool ended = false;
        for (;;) {
            size_t stop = text.find_first_of(";m", parameter);
            if (stop == std::string_view::npos) break;
            ApplyConsoleColours(ParameterNumber(text.substr(parameter, stop - parameter)),
                                ConsoleTextAttribute);
            parameter = stop + 1;
            if (text[stop] == 'm') {
                ended = true;
                break;
            }
        }
        if (ConsoleTextAttribute != before) sink(SgrForAttribute(ConsoleTextAttribute));
        position = parameter;
        // Without a closing "m" the parameters end here and the rest is plain text.
        if (!ended) break;
    }
    if (position < text.size()) sink(text.substr(position));
}

void WriteColouredStandardOutput(platform::StandardStreams& streams, std::string_view text) {
    uint16_t before = ConsoleTextAttribute;
    WriteColouredText(text, [&streams](std::string_view bytes) { streams.WriteOutput(bytes); });
    if (ConsoleTextAttribute != before) NoteColoured(standardOutputColoured);
}

void WriteColouredTerminal(std::string_view text) {
    uint16_t before = ConsoleTextAttribute;
    WriteColouredText(text, [](std::string_view bytes) { platform::WriteTerminal(bytes); });
    if (ConsoleTextAttribute != before) NoteColoured(terminalColoured);
}
