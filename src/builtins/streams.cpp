/*
 * Supplies what the kinds of stream share: the base class defaults, the NOTREADY report and
 * readers over content held in memory. The readers keep no state; the caller owns the position and
 * passes it by reference to be moved on. Line reading signals the end of content with an
 * exception, which ReadContentLineIn turns into a report and an empty result.
 */
#include "builtins/streams.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/activation.h"
#include "platform/environment.h"
#include "source/mfile.h"
#include "values/chars.h"
#include "values/exception.h"

namespace {

// Read anew for each stream built, so a changed setting reaches only streams constructed later.
Value LineBreakSetting() {
    std::optional<std::string> setting = platform::GetEnvironmentVariable("ZAVLINEBREAK");
    if (!setting) return Value("\n");
    Value expanded;
    ExpandEscapes(std::string_view(*setting), expanded);
    return expanded;
}

}  // namespace

StreamBase::StreamBase(const char* streamName) : name(streamName), lineBreak(LineBreakSetting()) {}

StreamBase::~StreamBase() = default;

bool StreamBase::IsWritable() {
    return true;
}

void StreamBase::SetWriteOnClose(bool) {}

void StreamBase::Purge() {}

void NotreadyReport(const Value& text) {
    // Without a current activation there is nobody to raise the condition in, and the report is
    // dropped.
    if (CurrentActivation == nullptr || !CurrentActivation->IsTrapOn(kConditionNotready)) return;
    // Every activation the interpreter runs is a ProcedureActivation; the bare context exists
    // only as a base.
    auto* activation = AsProcedure(CurrentActivation);
    if (activation != nullptr) activation->RaiseCondition(kConditionNotready, kErrorInterpretation, text);
}

LineExtent LineExtentAt(std::string_view text, size_t start) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    size_t next = end;
    if (next < text.size()) {
        // Only the opposite character completes a pair. In "a\r\nb" from 0 the end is 1 and next
        // is 3; in "a\n\nb" next is 2, which keeps the empty line.
        char partner = text[next] == '\r' ? '\n' : '\r';
        ++next;
        if (next < text.size() && text[next] == partner) ++next;
    }
    return {end, next};
}

Value ReadContentLine(const MFile& content, int64_t& position, bool skip) {
    const int64_t size = std::max<int64_t>(content.size, 0);
    // Thrown rather than answered as an empty text, since an empty line is a valid result. The
    // position must not be negative, as it is cast to size_t below.
    if (position >= size) throw FileStreamException(kEndOfFileMark);
    const std::string_view text(content.data, static_cast<size_t>(size));
    const size_t start = static_cast<size_t>(position);
    const LineExtent line = LineExtentAt(text, start);
    position = static_cast<int64_t>(line.next);
    return skip ? Value() : Value(text.substr(start, line.end - start));
}

Value ReadContentLineIn(const MFile& content, int64_t& position, int startLine, int count) {
    try {
        if (startLine >= 0) {
            position = 0;
            // Asking to pass more lines than there are throws from here, leaving the position at
            // the end of the content.
            for (int i = 0; i < startLine; ++i) ReadContentLine(content, position, true);
        }
        if (count == 0) return Value();
        return ReadContentLine(content, position, false);
    } catch (const FileStreamException&) {
        NotreadyReport(Value(kInputEofText));
        return Value();
    }
}

Value ContentCharsLeft(const MFile& content, int64_t position) {
    const int64_t held = std::max<int64_t>(content.size, 0);
    // The clip makes a position beyond the end answer 0 instead of a negative count.
    return DecimalText(held - std::min(position, held));
}

Value ContentLinesLeft(const MFile& content, int64_t position) {
    return DecimalText(content.RemainingLines(position));
}

Value DecimalText(int64_t number) {
    return Value(std::to_string(number));
}

Value ReadContentChars(const MFile& content, int64_t& position, int start, int count) {
    const int64_t size = std::max<int64_t>(content.size, 0);
    if (start >= 0) position = start;
    if (count < 0) count = 0;
    // With 10 bytes held, start 8 and count 5, from is 8 and remaining 2: NOTREADY is reported and
    // 2 bytes are taken. A count of 0 never reports, even at the end.
    const int64_t from = std::min(position, size);
    const int64_t remaining = size - from;
    if (remaining < count) NotreadyReport(Value(kEndOfFileInputText));
    const int64_t taken = std::min<int64_t>(remaining, count);
    // A read never passes the end: a start beyond it leaves the position at the end.
    position = from + taken;
    return taken > 0 ? Value(content.data + from, static_cast<size_t>(taken)) : Value();
}
