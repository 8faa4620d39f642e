// A program, routine or class text held as lines: loaded from a plain or a chilled file, or
// made over the text of an INTERPRET instruction.
//
// Chilled files. A chilled file is named with "_ice" (any case) in its base name after the
// first character. On disk it is the source text followed by the CRC-32 of that text (4 bytes,
// least significant first), the whole scrambled by UnscrambleSourceWords' inverse. Chilling
// hides the text from casual reading and detects accidental damage; it protects nothing: the
// key is a setting anyone can read.
//
// The scrambling key comes from the environment variable ZAV_CHILL_KEY, read at every load:
//     ZAV_CHILL_KEY=KEY[,WORD_ROTATION[,KEY_ROTATION]]
// KEY is 1 to 8 hexadecimal digits (an optional "0x" before them), the initial 32-bit key word.
// WORD_ROTATION and KEY_ROTATION are decimal bit counts from 0 to 31: when unscrambling, each
// swapped word is rotated left by WORD_ROTATION before the key is xored in, and the key is
// rotated left by KEY_ROTATION after each pair of words. An omitted rotation takes its built-in
// value; unset or empty, the whole built-in key applies (kBuiltinChillKey: 5EC7A3D1,11,5).
// Any other text is refused, and a chilled source then fails to load with error 47.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "values/value.h"

struct ChillKey {
    uint32_t key;
    unsigned wordRotation;
    unsigned keyRotation;
};

inline constexpr ChillKey kBuiltinChillKey{0x5EC7A3D1u, 11, 5};
inline constexpr char kChillKeyVariable[] = "ZAV_CHILL_KEY";

// False when the text is not of the form above; `key` is then untouched.
bool ParseChillKey(std::string_view text, ChillKey& key);
// The key that ZAV_CHILL_KEY names; false when it is set to a text ParseChillKey refuses.
bool ChillKeyFromEnvironment(ChillKey& key);

// Swaps the i-th 32-bit little-endian word with the i-th from the end, rotating and keying both;
// an odd middle word and the bytes after the last whole word are left as they are.
void UnscrambleSourceWords(unsigned char* bytes, int64_t count, const ChillKey& key = kBuiltinChillKey);

// "_ice" (any case) in the base name, its first occurrence not at the base name's first character.
bool IsChilledSourceName(std::string_view path);

class SourceFile {
  public:
    // No name and no lines: the source of a built-in class.
    SourceFile();
    // Loads the file at once; a failure is error 47 (condition 7) and no source is made.
    explicit SourceFile(const char* fileName);
    explicit SourceFile(const std::string& fileName) : SourceFile(fileName.c_str()) {}
    // An INTERPRET text: one line, named "->nil<-".
    explicit SourceFile(const Value& text);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // Throws ExecutorException (7, 47, ...) when the file cannot be read or a chilled file fails
    // its check.
    void Load(const char* fileName);

    int LineCount() const { return static_cast<int>(lines.size()); }
    static int LineCount(const SourceFile* source) { return source ? source->LineCount() : 0; }
    // Null when there is no line n (1-based). Without `force` a chilled source gives the text
    // "<name> #<n> .. source is unavailable", held in one buffer that the next such call reuses.
    const Value* Line(int n, bool force) const;
    static const Value* Line(const SourceFile* source, int n, bool force) {
        return source ? source->Line(n, force) : nullptr;
    }

    Value name;
    ValueList lines;  // line n is lines[n - 1], without its line end
    bool chilled = false;
    std::set<int> breakpoints;

  private:
    void LoadPlain();
    void LoadChilled();
};
