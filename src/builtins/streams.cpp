#include "builtins/streams.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/activation.h"
#include "platform/environment.h"
#include "source/mfile.h"
#include "values/chars.h"
#include "values/exception.h"

namespace {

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
    if (CurrentActivation == nullptr || !CurrentActivation->IsTrapOn(kConditionNotready)) return;
    // Every activation the interpreter runs is a ProcedureActivation; the bare context exists
    // only as a base.
    auto* activation = dynamic_cast<ProcedureActivation*>(CurrentActivation);
    if (activation != nullptr) activation->RaiseCondition(kConditionNotready, 49, text);
}

Value ReadContentLine(const MFile& content, int64_t& position, bool skip) {
    const int64_t size = std::max<int64_t>(content.size, 0);
    if (position >= size) throw FileStreamException(kEndOfFileMark);
    const char* data = content.data;
    int64_t end = position;
    while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
    Value line;
    if (!skip) line = Value(data + position, static_cast<size_t>(end - position));
    if (end < size) {
        char partner = data[end] == '\r' ? '\n' : '\r';
        ++end;
        if (end < size && data[end] == partner) ++end;
    }
    position = end;
    return line;
}

Value ReadContentChars(const MFile& content, int64_t& position, int start, int count) {
    const int64_t size = std::max<int64_t>(content.size, 0);
    if (start >= 0) position = start;
    if (count < 0) count = 0;
    const int64_t from = std::min(position, size);
    const int64_t remaining = size - from;
    if (remaining < count) NotreadyReport(Value(kEndOfFileInputText));
    const int64_t taken = std::min<int64_t>(remaining, count);
    // A read never passes the end: a start beyond it leaves the position at the end.
    position = from + taken;
    return taken > 0 ? Value(content.data + from, static_cast<size_t>(taken)) : Value();
}
