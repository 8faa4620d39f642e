/*
 * Implements a text value that holds a counted share of a text buffer and, separately, the number
 * of an instance it refers to. Copies share the buffer; edits go through MakeUnique, which gives
 * the Value a buffer of its own first, while whole-text assignments reuse a private buffer or take
 * a new one from NewRep. Small buffers come from ValueTextPool and larger ones from the C library.
 * References are counted on the instance, and assignments drop the old one last, because disposing
 * of an instance can run code that reaches back here. The later functions derive strings, display
 * forms and formatted text from these parts.
 */
#include "values/value.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "classes/instance.h"
#include "platform/error_stream.h"

const Value NilValue("->nil<-");
const Value QueueMarker("->queueMarker<-");
const Value StackMarker("->stackMarker<-");
const Value EmptyValue;
const Value HexDigitsValue("0123456789ABCDEF");

// Built on the first call and kept: the 95 characters from 0x20 to 0x7E, then CR and LF, 97 bytes
// in all. It is the same set that HasNonPrintable lets pass, so the two must change together.
const Value& PrintableCharacters() {
    static const Value printable = [] {
        Value v;
        for (int c = 0x20; c <= 0x7E; ++c) v.Append(static_cast<char>(c));
        v.Append('\r');
        v.Append('\n');
        return v;
    }();
    return printable;
}

// constinit makes the pool ready before any dynamic initialisation, so that Values in static
// storage, here or in other files, can take blocks from it while they are being constructed.
constinit SmallBlockPool ValueTextPool;

// The caller owns the single share of the returned buffer, which holds an empty, terminated text.
// Throws std::bad_alloc when the capacity is over the limit or memory is out.
Value::Rep* Value::NewRep(size_t capacity) {
    Rep* rep;
    if (IsPooled(capacity)) {
        // The block must hold the header, the text and its closing NUL. If these come to 20 bytes,
        // the class is 1 and the block has 32, so the capacity recorded below grows by 12. The
        // larger capacity still maps to class 1.
        const size_t sizeClass = SmallBlockPool::ClassOf(kRepHeader + capacity + 1);
        rep = static_cast<Rep*>(ValueTextPool.Take(sizeClass));
        // The block's slack is room to append into without moving.
        capacity = SmallBlockPool::BlockBytes(sizeClass) - kRepHeader - 1;
    } else {
        if (capacity > kMaxTextLength) throw std::bad_alloc();
        rep = static_cast<Rep*>(std::malloc(kRepHeader + capacity + 1));
        if (!rep) throw std::bad_alloc();
    }
    rep->shares = 1;
    rep->length = 0;
    rep->capacity = static_cast<uint32_t>(capacity);
    rep->reading.state = kUnread;
    rep->data[0] = '\0';
    return rep;
}

Value::Value(const char* text) : Value(text ? std::string_view(text) : std::string_view()) {}

Value::Value(const char* bytes, size_t length) {
    if (length == 0) return;
    rep_ = NewRep(length);
    std::memcpy(rep_->data, bytes, length);
    rep_->data[length] = '\0';
    rep_->length = length;
}

// A number for which FindInstance gives nothing is kept without a count; ReleaseReference skips
// such a number in the same way.
void Value::AddInstanceReference() {
    if (Instance* instance = FindInstance(instanceId)) ++instance->refcount;
}

Value::Value(Instance* instance) {
    if (instance) {
        instanceId = instance->number;
        ++instance->refcount;
    }
}

void Value::ReleaseText() noexcept {
    ReleaseRep(rep_);
    rep_ = nullptr;
}

// Takes the number rather than reading the member, so that callers can detach it from the Value
// before a disposal starts.
void Value::ReleaseReference(uint32_t id) {
    if (id == 0) return;
    if (Instance* instance = FindInstance(id)) {
        if (--instance->refcount <= 0) instance->Dispose();
    }
}

void Value::ReleaseInstance() {
    uint32_t id = instanceId;
    // Cleared first: the disposal may reach this Value again (a field of the instance itself).
    instanceId = 0;
    ReleaseReference(id);
}

// The instance and the byte-string mark are left behind: only the text is shared. A later edit of
// either holder finds more than one share and copies first.
Value Value::SharedText() const {
    Value shared;
    shared.rep_ = rep_;
    if (rep_) ++rep_->shares;
    return shared;
}

Value& Value::AssignSlow(const Value& other) {
    if (this == &other) return *this;
    // Everything of `other` is taken before the old reference goes: releasing it may destroy
    // the instance that holds `other`. This Value is whole again before the release, which may
    // throw from a TERMINATE method.
    Rep* rep = other.rep_;
    // Counting up before the old buffer is released matters when both Values already share it: the
    // count cannot touch zero in between.
    if (rep) ++rep->shares;
    uint32_t id = other.instanceId;
    if (id) {
        // The same order protects an instance named by both sides: its count goes from 1 to 2 and
        // back to 1, where releasing first would dispose of it.
        if (Instance* instance = FindInstance(id)) ++instance->refcount;
    }
    Rep* oldRep = rep_;
    uint32_t oldId = instanceId;
    rep_ = rep;
    instanceId = id;
    byteStringMark = other.byteStringMark;
    ReleaseRep(oldRep);
    ReleaseReference(oldId);
    return *this;
}

// The share and the reference change hands without any counting. The source is emptied before the
// releases, so it no longer owns what this Value now holds.
Value& Value::MoveAssignSlow(Value& other) {
    if (this == &other) return *this;
    Rep* oldRep = rep_;
    uint32_t oldId = instanceId;
    rep_ = other.rep_;
    instanceId = other.instanceId;
    byteStringMark = other.byteStringMark;
    other.rep_ = nullptr;
    other.instanceId = 0;
    ReleaseRep(oldRep);
    ReleaseReference(oldId);
    return *this;
}

Value& Value::AssignText(const char* text) {
    return AssignText(text ? std::string_view(text) : std::string_view());
}

Value& Value::AssignText(std::string_view text) {
    // The text may lie inside the instance this Value names: copy it before the release.
    uint32_t oldId = instanceId;
    instanceId = 0;
    byteStringMark = 0;
    if (text.empty()) {
        ReleaseText();
    } else if (rep_ && rep_->shares == 1 && rep_->capacity >= text.size()) {
        // memmove: the text may be a part of our own.
        std::memmove(rep_->data, text.data(), text.size());
        rep_->length = text.size();
        rep_->reading.state = kUnread;
        rep_->data[text.size()] = '\0';
    } else {
        // The new buffer is filled before the old one is released, since the text may point into
        // the old one.
        Rep* rep = NewRep(text.size());
        std::memcpy(rep->data, text.data(), text.size());
        rep->length = text.size();
        rep->data[text.size()] = '\0';
        ReleaseText();
        rep_ = rep;
    }
    ReleaseReference(oldId);
    return *this;
}

// Returns a terminated buffer of the given length for the caller to fill. Its bytes are not set
// and the old text is not carried over, which saves the copy that MakeUnique would make.
char* Value::AssignLengthSlow(size_t length) {
    if (instanceId != 0 || length == 0) {
        AssignText(std::string_view());
        if (length == 0) return rep_ ? rep_->data : nullptr;
    }
    byteStringMark = 0;
    if (!rep_ || rep_->shares != 1 || rep_->capacity < length) {
        Rep* rep = NewRep(length);
        ReleaseText();
        rep_ = rep;
    }
    rep_->length = static_cast<uint32_t>(length);
    rep_->reading.state = kUnread;
    rep_->data[length] = '\0';
    return rep_->data;
}

void Value::Clear() {
    ReleaseInstance();
    // A private buffer is kept for the text that is likely to be built next.
    if (rep_ && rep_->shares == 1) {
        rep_->length = 0;
        rep_->reading.state = kUnread;
        rep_->data[0] = '\0';
    } else {
        ReleaseText();
    }
}

// Afterwards rep_ is not null, has one share, holds the same text and has room for at least
// `capacity` bytes. A capacity below the present length is raised to it, so the text is never cut.
void Value::MakeUnique(size_t capacity) {
    size_t length = size();
    if (capacity < length) capacity = length;
    if (rep_ && rep_->shares == 1) {
        // Every caller writes the text next; a shared text is copied instead, and keeps its
        // reading for its other holders.
        rep_->reading.state = kUnread;
        if (rep_->capacity >= capacity) return;
        // Grow geometrically so that repeated appends stay linear.
        size_t grown = rep_->capacity + rep_->capacity / 2;
        // A private buffer of 1000 bytes asked for 1001 grows to 1500. The cap limits only this
        // extra room; a request that is itself over the limit throws below.
        if (grown > kMaxTextLength) grown = kMaxTextLength;
        if (grown > capacity) capacity = grown;
        // Only a C library allocation can grow where it lies.
        if (!IsPooled(rep_->capacity) && !IsPooled(capacity)) {
            if (capacity > kMaxTextLength) throw std::bad_alloc();
            // The result goes into a separate pointer because a failed realloc leaves the old
            // block allocated, and rep_ must go on owning it.
            void* memory = std::realloc(rep_, kRepHeader + capacity + 1);
            if (!memory) throw std::bad_alloc();
            rep_ = static_cast<Rep*>(memory);
            rep_->capacity = static_cast<uint32_t>(capacity);
            return;
        }
    }
    // Reached with no buffer, with a shared one, or when the old or new size belongs to the pool.
    // The text is copied before our share is dropped.
    Rep* rep = NewRep(capacity);
    if (length) std::memcpy(rep->data, rep_->data, length);
    rep->data[length] = '\0';
    rep->length = length;
    ReleaseText();
    rep_ = rep;
}

// Never returns null, even for an empty Value. The pointer holds only until the buffer is next
// replaced, and the reading is reset here, not at each write through it.
char* Value::MutableData() {
    if (!rep_)
        MakeUnique(0);
    else
        MakeUnique(rep_->length);
    return rep_->data;
}

// Even a caller that only reads through the reference makes a shared text private, at the cost of
// a copy.
char& Value::CharAt(size_t index) {
    if (index >= size()) throw std::out_of_range("Value::CharAt");
    return MutableData()[index];
}

Value& Value::Append(std::string_view text) {
    if (text.empty()) return *this;
    size_t length = size();
    // The appended text may live in our own buffer, which MakeUnique can move.
    if (rep_ && text.data() >= rep_->data && text.data() <= rep_->data + length) {
        // The copy has storage of its own, so the second call does not come back into this branch.
        std::string copy(text);
        return Append(std::string_view(copy));
    }
    MakeUnique(length + text.size());
    std::memcpy(rep_->data + length, text.data(), text.size());
    rep_->length = length + text.size();
    rep_->data[rep_->length] = '\0';
    return *this;
}

Value& Value::Append(char c) {
    return Append(1, c);
}

Value& Value::Append(size_t count, char c) {
    if (count == 0) return *this;
    size_t length = size();
    MakeUnique(length + count);
    std::memset(rep_->data + length, c, count);
    rep_->length = length + count;
    rep_->data[rep_->length] = '\0';
    return *this;
}

// A request no larger than the present length does nothing, so it neither shrinks the buffer nor
// unshares it.
void Value::Reserve(size_t capacity) {
    if (capacity > size()) MakeUnique(capacity);
}

// Length 0 gives the buffer up, whereas another shorter length keeps it and moves the end. The
// instance and the mark stay as they are.
void Value::Resize(size_t length, char fill) {
    size_t old = size();
    if (length == old) return;
    if (length == 0) {
        ReleaseText();
        return;
    }
    if (length < old) {
        MutableData();
        rep_->length = length;
        rep_->data[length] = '\0';
    } else {
        Append(length - old, fill);
    }
}

Value Value::ToString() const {
    if (instanceId == 0) return *this;
    if (Instance* instance = FindInstance(instanceId)) {
        Value result;
        instance->ToString(result);
        return result;
    }
    // The number no longer leads to an instance, so the text is made from the number alone: 7
    // gives "inactiveObject#7".
    Value result;
    FormatString(result, "inactiveObject#%u", instanceId);
    return result;
}

// Only the letters a to z change; other bytes stay as they are. For "ABc1" the scan stops at index
// 2 and conversion starts there. The result carries neither instance nor mark.
Value Value::ToUpper() const {
    std::string_view text = view();
    size_t first = 0;
    while (first < text.size() && !(text[first] >= 'a' && text[first] <= 'z')) ++first;
    // Names are mostly upper case already: share the text then.
    if (first == text.size()) return SharedText();
    Value result(text);
    char* p = result.MutableData();
    for (size_t i = first, n = result.size(); i < n; ++i) {
        if (p[i] >= 'a' && p[i] <= 'z') p[i] = static_cast<char>(p[i] - 'a' + 'A');
    }
    return result;
}

bool Value::HasNonPrintable() const {
    for (unsigned char c : view()) {
        if (!((c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n')) return true;
    }
    return false;
}

// Nil is recognised by its spelling: any Value with this text counts, whichever buffer holds it.
bool Value::IsNil() const {
    return view() == NilValue.view();
}

// The cases are tried in order: instance, empty or nil, unprintable, plain text. Each indentation
// level is two blanks, and a negative level counts as none.
Value Value::DisplayText(int indentation, bool lineEnd) const {
    const size_t indent = static_cast<size_t>(2 * (indentation > 0 ? indentation : 0));
    Value out;
    if (instanceId != 0) {
        if (Instance* instance = FindInstance(instanceId)) {
            instance->DisplayName(out);
        } else {
            FormatString(out, "Unknown instance #%u", instanceId);
        }
    } else if (empty() || IsNil()) {
        out.Append(indent, ' ');
        out.Append("(empty)");
    } else if (HasNonPrintable()) {
        out.Append("'");
        out.Append(ToHex().view());
        out.Append("'X\n");
        out.Append(9, ' ');
        out.Append(indent, ' ');
        out.Append(' ');
        for (unsigned char c : view()) {
            out.Append(' ');
            // Each byte takes two columns, as wide as its two hex digits. CR and LF show as '?'
            // here too, which keeps the row on one line.
            out.Append(c < 32 || c > 126 ? '?' : static_cast<char>(c));
        }
    } else {
        out.Append(indent, ' ');
        out.Append(view());
    }
    if (lineEnd) out.Append('\n');
    return out;
}

void Value::Display(int indentation, bool lineEnd) const {
    ErrorStreamWrite(DisplayText(indentation, lineEnd).view());
}

Value& FormatStringV(Value& text, const char* format, va_list args) {
    va_list probe;
    // The first pass uses up its argument list, and a long result needs a second pass over the
    // same arguments.
    va_copy(probe, args);
    char small[256];
    int needed = std::vsnprintf(small, sizeof small, format, probe);
    va_end(probe);
    std::string_view produced;
    std::string large;
    if (needed < 0) {
        // An encoding error: nothing was produced.
    } else if (static_cast<size_t>(needed) < sizeof small) {
        // The count leaves out the closing NUL, so 255 characters still fit in the small buffer
        // and 256 go to the large one.
        produced = std::string_view(small, static_cast<size_t>(needed));
    } else {
        large.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(large.data(), large.size(), format, args);
        produced = std::string_view(large.data(), static_cast<size_t>(needed));
    }
    // The text ends at the first NUL the formatting produced (a %c of 0, say).
    size_t nul = produced.find('\0');
    if (nul != std::string_view::npos) produced = produced.substr(0, nul);
    // Only the text changes: keep the mark and the instance as they were.
    uint32_t id = text.instanceId;
    uint8_t mark = text.byteStringMark;
    // With the number set to 0, AssignText finds no reference to release; putting it back
    // afterwards leaves the instance's count unchanged.
    text.instanceId = 0;
    text.AssignText(produced);
    text.instanceId = id;
    text.byteStringMark = mark;
    return text;
}

Value& FormatString(Value& text, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatStringV(text, format, args);
    va_end(args);
    return text;
}

Value Format(const char* format, ...) {
    Value text;
    va_list args;
    va_start(args, format);
    FormatStringV(text, format, args);
    va_end(args);
    return text;
}
