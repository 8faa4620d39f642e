// The error stream: unit-buffered, and standard output is flushed before each write so that
// program output and diagnostics appear in the order they were produced.
#pragma once

#include <string>
#include <string_view>

void ErrorStreamWrite(std::string_view text);

// While one lives, what the error stream is given is kept here instead of written, and dropped
// with it: for work that is tried quietly and done again the ordinary way when it has anything
// to say. Holds nest; the innermost one takes the text.
class ErrorStreamHold {
  public:
    ErrorStreamHold();
    ~ErrorStreamHold();
    ErrorStreamHold(const ErrorStreamHold&) = delete;
    ErrorStreamHold& operator=(const ErrorStreamHold&) = delete;

    bool Empty() const { return text_.empty(); }

  private:
    friend void ErrorStreamWrite(std::string_view text);
    std::string text_;
    ErrorStreamHold* outer_;
};
