/*
 * Turns a file on disk, or one given text, into a list of lines that callers read by number.
 * Loading records the name, decides from it whether the file is chilled, then either cuts the
 * bytes at line feeds or first undoes the scrambling, checks the CRC-32 and cuts what is left. The
 * key is looked up at each chilled load, and built-in values fill whatever the setting omits. Read
 * failures and a failed check become an ExecutorException naming the file, and the chilled flag
 * later decides whether a line's real text is handed out.
 */
#include "source/source_file.h"

#include <charconv>
#include <new>
#include <optional>

#include "platform/environment.h"
#include "source/crc32.h"
#include "source/mfile.h"
#include "source/splitters.h"
#include "values/exception.h"

namespace {

constexpr int64_t kTrailerLength = 4;

// The count is taken modulo 32, and 0 returns early because the right shift would then be by 32,
// which is undefined for a 32-bit word.
uint32_t RotateLeft(uint32_t word, unsigned bits) {
    bits &= 31;
    return bits == 0 ? word : (word << bits) | (word >> (32 - bits));
}

// Built byte by byte, so the result does not depend on the machine's byte order and `at` need not
// be aligned; the check after a text of odd length is not.
uint32_t WordAt(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

void PutWord(unsigned char* at, uint32_t word) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(word >> (8 * i));
}

// The whole text must be digits: from_chars stops at the first other character, so "5x" fails the
// end test, as "32" fails the range test. `bits` is written only on success.
bool ParseRotation(std::string_view text, unsigned& bits) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 31) return false;
    bits = value;
    return true;
}

// The three throwers raise the same condition and error number; only the message tells a read
// failure, a failed check and exhausted memory apart.
[[noreturn]] void ThrowAccessError(const Value& name, const Value& reason) {
    Value text("An error occurred accessing source file: ");
    text.Append(name.view());
    text.Append("\nReason: ");
    text.Append(reason.view());
    throw ExecutorException(kConditionSyntax, kErrorSourceAccess, text);
}

[[noreturn]] void ThrowIntegrityError(const Value& name) {
    Value text("An integrity error occurred accessing source file: ");
    text.Append(name.view());
    throw ExecutorException(kConditionSyntax, kErrorSourceAccess, text);
}

[[noreturn]] void ThrowUnknownError(const Value& name) {
    Value text("An unknown error occurred accessing source file: ");
    text.Append(name.view());
    throw ExecutorException(kConditionSyntax, kErrorSourceAccess, text);
}

// Plain text: LF ends a line and a CR just before it is part of the line end; a lone CR stays
// in its line. The last line needs no line end, and a final line end adds no empty line.
void SplitPlainLines(ValueList& lines, std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return;
        }
        // The lf > start test keeps the look back for a CR inside the current line, also when the
        // text begins with LF. "a\r\n\nb" gives "a", "" and "b".
        size_t end = (lf > start && text[lf - 1] == '\r') ? lf - 1 : lf;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

}  // namespace

bool ParseChillKey(std::string_view text, ChillKey& key) {
    // Starting from the built-in key is what gives omitted rotations their values: "1F,7" yields
    // key 0x1F, word rotation 7 and key rotation 5.
    ChillKey parsed = kBuiltinChillKey;
    size_t comma = text.find(',');
    std::string_view keyText = text.substr(0, comma);
    // from_chars does not accept a "0x" prefix in base 16, so it is removed here. A bare "0x"
    // keeps it and is refused at the "x".
    if (keyText.size() > 2 && keyText[0] == '0' && (keyText[1] == 'x' || keyText[1] == 'X')) {
        keyText.remove_prefix(2);
    }
    if (keyText.empty() || keyText.size() > 8) return false;
    auto [end, error] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), parsed.key, 16);
    if (error != std::errc() || end != keyText.data() + keyText.size()) return false;
    if (comma != std::string_view::npos) {
        std::string_view rest = text.substr(comma + 1);
        size_t second = rest.find(',');
        if (!ParseRotation(rest.substr(0, second), parsed.wordRotation)) return false;
        // All that follows the second comma is taken as one number, so a third comma makes the
        // text invalid.
        if (second != std::string_view::npos && !ParseRotation(rest.substr(second + 1), parsed.keyRotation)) {
            return false;
        }
    }
    // Stored only once every part has parsed, so a refused text leaves the caller's key as it was.
    key = parsed;
    return true;
}

bool ChillKeyFromEnvironment(ChillKey& key) {
    std::optional<std::string> setting = platform::GetEnvironmentVariable(kChillKeyVariable);
    if (!setting || setting->empty()) {
        key = kBuiltinChillKey;
        return true;
    }
    return ParseChillKey(*setting, key);
}

// Works in place from both ends towards the middle. With 23 bytes there are 5 whole words and 2
// pairs: words 0 and 4, then 1 and 3; word 2 and the last 3 bytes stay.
void UnscrambleSourceWords(unsigned char* bytes, int64_t count, const ChillKey& key) {
    if (bytes == nullptr || count < 8) return;
    const int64_t words = count / 4;
    uint32_t keyWord = key.key;
    for (int64_t i = 1; i <= count / 8; ++i) {
        unsigned char* front = bytes + 4 * (i - 1);
        unsigned char* back = bytes + 4 * (words - i);
        // Both words are read before either is written, since each one's new value comes from the
        // other.
        uint32_t oldFront = WordAt(front);
        uint32_t oldBack = WordAt(back);
        PutWord(front, RotateLeft(oldBack, key.wordRotation) ^ keyWord);
        PutWord(back, RotateLeft(oldFront, key.wordRotation) ^ keyWord);
        // The key moves on once per pair, after both words have used it, so the pairs must be
        // handled in this order.
        keyWord = RotateLeft(keyWord, key.keyRotation);
    }
}

bool IsChilledSourceName(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    static constexpr std::string_view kMark = "_ICE";
    for (size_t at = 0; at + kMark.size() <= base.size(); ++at) {
        bool match = true;
        for (size_t k = 0; k < kMark.size() && match; ++k) {
            char c = base[at + k];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            match = c == kMark[k];
        }
        // "a_ice" is chilled, but "_ice_ice" is not: its first match is at 0 and the later one is
        // never looked at.
        if (match) return at > 0;  // only the first occurrence counts
    }
    return false;
}

SourceFile::SourceFile() = default;

SourceFile::SourceFile(const char* fileName) : name(fileName) {
    Load(fileName);
}

SourceFile::SourceFile(const Value& text) : name(NilValue) {
    lines.push_back(text);
}

// Sources are not yet registered with a session, so there is nothing to tell it here.
SourceFile::~SourceFile() = default;

void SourceFile::Load(const char* fileName) {
    // Set before anything can fail, because the error messages and the chilled test both read it.
    name = fileName;
    lines.clear();
    // An empty name would make the file reader take standard input as the program.
    if (name.empty()) ThrowAccessError(name, Value("The file name parameter is invalid"));
    chilled = IsChilledSourceName(name.view());
    if (chilled) {
        LoadChilled();
    } else {
        LoadPlain();
    }
}

void SourceFile::LoadPlain() {
    // The search found this file, so a file that cannot be read now is an error, never an
    // empty program that succeeds.
    try {
        MFile file(name.c_str(), false, false);
        if (file.size > 0)
            SplitPlainLines(lines, std::string_view(file.data, static_cast<size_t>(file.size)));
    } catch (const MFileException& e) {
        // Drops lines already added, so a failed load does not leave part of a program behind.
        lines.clear();
        ThrowAccessError(name, e.message);
    } catch (const std::bad_alloc&) {
        lines.clear();
        ThrowUnknownError(name);
    }
}

void SourceFile::LoadChilled() {
    ChillKey key;
    // The setting is checked before the file is opened, so a bad key is reported even when the
    // file itself could not be read.
    if (!ChillKeyFromEnvironment(key)) {
        ThrowAccessError(
            name, Value("ZAV_CHILL_KEY is not a valid chill key (KEY[,WORD_ROTATION[,KEY_ROTATION]])"));
    }
    try {
        MFile file(name.c_str(), false, false);
        // A file shorter than its check has no check to pass.
        if (file.size < kTrailerLength) ThrowIntegrityError(name);
        unsigned char* bytes = reinterpret_cast<unsigned char*>(file.data);
        UnscrambleSourceWords(bytes, file.size, key);
        const int64_t textLength = file.size - kTrailerLength;
        // The stored check must be read before the next line, which puts a NUL over its first byte
        // to end the text.
        uint32_t stored = WordAt(bytes + textLength);
        bytes[textLength] = 0;
        // The CRC covers the unscrambled text without its trailer, so a wrong key normally shows
        // up here as an integrity error.
        if (Crc32(bytes, static_cast<size_t>(textLength)) != stored) ThrowIntegrityError(name);
        // Unlike the plain path, this cut also breaks at a lone CR and stops at the first NUL
        // byte.
        SplitAtLineEnds(lines, std::string_view(file.data, static_cast<size_t>(textLength)));
    } catch (const MFileException& e) {
        lines.clear();
        ThrowAccessError(name, e.message);
    } catch (const std::bad_alloc&) {
        lines.clear();
        ThrowUnknownError(name);
    }
}

const Value* SourceFile::Line(int n, bool force) const {
    if (n < 1 || n > LineCount()) return nullptr;
    if (!chilled || force) return &lines[static_cast<size_t>(n - 1)];
    // One buffer serves all chilled sources, so a caller must use or copy the text before asking
    // for another unavailable line.
    static Value placeholder;
    FormatString(placeholder, "%s #%u .. source is unavailable", name.c_str(), static_cast<unsigned>(n));
    return &placeholder;
}
