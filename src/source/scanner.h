// Reading a program text into tokens: the scanner itself and the token-reading loop that every
// reader of a source runs (program files, INTERPRET texts, class files).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "source/token.h"
#include "values/value.h"

class SourceFile;

// Reads the token that starts at (line, column) of the lines and advances both. lastKind is the
// scanner's memory between calls over one text: the kind produced last, TokenKind::endOfLine
// before the first token. The token's source is set to `source` (may be null).
void ScanToken(Token& token, const std::vector<Value>& lines, SourceFile* source, int& line, int& column,
               int& lastKind);

// Reads every token of the text into `tokens` and resolves the operators. Answers 0, or the
// error number after the report has gone to the error stream: 13, 41 or 6 for a bad token (its
// ErrorText), 15 for a malformed hexadecimal or bit string naming a function, 49 when an
// operator sequence is unknown. The end of source is not kept; on an error `tokens` holds what
// was read before it.
int ReadSourceTokens(SourceFile& source, std::vector<Token>& tokens);
int ReadLineTokens(const std::vector<Value>& lines, std::vector<Token>& tokens);

// The texts of the words, numbers and strings read from one source, each kept once: a program
// writes the same names and constants again and again, and every token that has one of them
// shares that one text (texts are shared and copied on change, so a share can never be altered
// through another) in place of a text of its own.
class TokenTexts {
  public:
    // The kept text equal to `written`, made and kept when there is none yet.
    const Value& Text(std::string_view written);
    // Forgets every kept text (the tokens keep theirs), keeping the room.
    void Clear();

  private:
    void Grow();

    std::vector<Value> slots_;  // open addressing; an empty slot holds no text
    size_t used_ = 0;
};

// Where a reading of a source part by part stands: the next token's place and the scanner's
// memory, and whether the end of the source has been read.
struct SourceReading {
    int line = 1;
    int column = 0;
    int lastKind = TokenKind::endOfLine;
    bool done = false;
    // The texts of the part being read. Each part starts afresh: the table stays small enough
    // to be read from the caches, and a word is still kept once a part.
    TokenTexts texts;
    std::vector<Token> scratch;  // the room operator resolution works in
};
// Reads the next part of the source into `tokens` (which it empties first) and resolves its
// operators as ReadSourceTokens does: the tokens up to the first line end at or past
// `partLines` lines on that no comma carries on to the next line, so that a part ends where a
// clause does and resolves as it would within the whole text. Answers as ReadSourceTokens.
int ReadSourceTokensPart(SourceFile& source, SourceReading& reading, int partLines, std::vector<Token>& tokens);
