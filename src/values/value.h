// The interpreter's one value type: a byte string that may also name an instance.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "values/small_blocks.h"

class Instance;

// Under AddressSanitizer every text is its own C library allocation, so that a use after
// release is still caught; otherwise short texts live in ValueTextPool.
#if defined(__SANITIZE_ADDRESS__)
#define ZAV_POOLED_TEXTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZAV_POOLED_TEXTS 0
#endif
#endif
#ifndef ZAV_POOLED_TEXTS
#define ZAV_POOLED_TEXTS 1
#endif

// The blocks of the short texts. Values are made and released on one thread only.
extern SmallBlockPool ValueTextPool;

class Value {
  public:
    Value() noexcept = default;
    Value(const char* text);  // null counts as ""
    Value(const char* bytes, size_t length);
    Value(std::string_view text) : Value(text.data(), text.size()) {}
    Value(const std::string& text) : Value(text.data(), text.size()) {}
    // Copies, moves, assignments and destruction of plain texts are inline: they are the
    // interpreter's commonest operations. Instance references take the out-of-line way.
    Value(const Value& other)
        : rep_(other.rep_), byteStringMark(other.byteStringMark), instanceId(other.instanceId) {
        if (rep_) ++rep_->shares;
        if (instanceId) AddInstanceReference();
    }
    Value(Value&& other) noexcept
        : rep_(other.rep_), byteStringMark(other.byteStringMark), instanceId(other.instanceId) {
        other.rep_ = nullptr;
        other.instanceId = 0;
    }
    explicit Value(Instance* instance);  // names the instance, adding one reference
    explicit Value(Instance& instance) : Value(&instance) {}
    ~Value() {
        if (instanceId) ReleaseInstance();
        ReleaseRep(rep_);
    }

    Value& operator=(const Value& other) { return Assign(other); }
    // Not noexcept: releasing the old instance may run its TERMINATE methods.
    Value& operator=(Value&& other) {
        if (instanceId != 0 || this == &other) return MoveAssignSlow(other);
        Rep* oldRep = rep_;
        rep_ = other.rep_;
        instanceId = other.instanceId;
        byteStringMark = other.byteStringMark;
        other.rep_ = nullptr;
        other.instanceId = 0;
        ReleaseRep(oldRep);
        return *this;
    }
    Value& operator=(const char* text) { return AssignText(text); }
    Value& operator=(std::string_view text) { return AssignText(text); }
    Value& operator=(const std::string& text) { return AssignText(std::string_view(text)); }

    // The new text and instance reference are taken before the old reference is released, so
    // the source may live inside the instance being released.
    Value& Assign(const Value& other) {
        if (instanceId != 0 || other.instanceId != 0) return AssignSlow(other);
        // Taking the new share first makes assigning a value to itself harmless.
        Rep* rep = other.rep_;
        if (rep) ++rep->shares;
        Rep* oldRep = rep_;
        rep_ = rep;
        byteStringMark = other.byteStringMark;
        ReleaseRep(oldRep);
        return *this;
    }
    // Likewise the text is copied before the old instance reference goes.
    Value& AssignText(const char* text);
    Value& AssignText(std::string_view text);
    // Makes the text `length` bytes the caller writes next (through the pointer answered), as
    // AssignText would make it; the bytes start undefined. A plain text of its own with room
    // enough is rewritten where it lies: results written over the value they replace (a sum
    // into its variable) then allocate nothing.
    char* AssignLength(size_t length) {
        Rep* rep = rep_;
        if (instanceId != 0 || length == 0 || !rep || rep->shares != 1 || rep->capacity < length)
            return AssignLengthSlow(length);
        byteStringMark = 0;
        rep->length = static_cast<uint32_t>(length);
        rep->reading.state = kUnread;
        rep->data[length] = '\0';
        return rep->data;
    }
    // Releases the instance and empties the text; byteStringMark is kept.
    void Clear();

    // Text access. data() is always NUL-terminated; the text itself may hold NUL bytes.
    const char* data() const { return rep_ ? rep_->data : ""; }
    const char* c_str() const { return data(); }
    size_t size() const { return rep_ ? rep_->length : 0; }
    size_t length() const { return size(); }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return {data(), size()}; }
    // Which text storage the value holds (null for the empty text): two values answer the same
    // exactly when they share one text.
    const void* TextIdentity() const { return rep_; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    char operator[](size_t index) const { return data()[index]; }
    unsigned char ByteAt(size_t index) const { return static_cast<unsigned char>(data()[index]); }
    // A writable byte, bounds checked (std::out_of_range past the end).
    char& CharAt(size_t index);

    // In-place text changes; they unshare the text first and keep the mark and instance.
    Value& Append(std::string_view text);
    Value& Append(char c);
    Value& Append(size_t count, char c);
    void Reserve(size_t capacity);
    void Resize(size_t length, char fill = '\0');
    char* MutableData();  // unshared, writable, size() bytes plus the terminating NUL
    // The bytes of a plain text that this value alone holds, to be changed where they lie without
    // a change of length; null for any other value. The caller keeps the reading right for the
    // text it leaves (KeepReading), as nothing here forgets it.
    char* OwnTextBytes() { return instanceId == 0 && rep_ && rep_->shares == 1 ? rep_->data : nullptr; }

    bool operator==(const Value& other) const { return view() == other.view(); }
    bool operator==(std::string_view other) const { return view() == other; }
    bool operator==(const char* other) const { return view() == std::string_view(other ? other : ""); }
    bool operator==(const std::string& other) const { return view() == std::string_view(other); }

    // The string form: an instance answers its TOSTRING; a gone instance "inactiveObject#%u".
    Value ToString() const;
    void ToString(Value& result) const { result = ToString(); }
    // a-z folded to A-Z; every other byte, 0x80-0xFF included, unchanged.
    Value ToUpper() const;
    bool HasNonPrintable() const;
    // Writes the value for trace and debugger output on the error stream, flushed.
    void Display(int indentation, bool lineEnd) const;
    // The exact text Display writes.
    Value DisplayText(int indentation, bool lineEnd) const;
    bool IsNil() const;
    bool NamesInstance() const { return instanceId != 0; }

    // What the arithmetic learnt when it last read the text as a number, kept with the text so
    // that a counter or a sum is not read digit by digit again at its next use. The text alone
    // decides it, so every Value sharing the text may keep it; writing the text forgets it.
    struct NumberReading {
        uint64_t coefficient;
        int32_t exponent;
        uint8_t state;  // kUnread, kNumber or kNotNumber
        uint8_t digits;
        uint8_t flags;
        // 1: the arithmetic laid the text out itself (WriteFixedPoint), so its digits lie where
        // that layout puts them and may be rewritten there.
        uint8_t laidOut;
    };
    static constexpr uint8_t kUnread = 0, kNumber = 1, kNotNumber = 2;
    // The empty text is no number.
    const NumberReading& KeptReading() const { return rep_ ? rep_->reading : kEmptyReading; }
    // The reading kept with a text that is not empty, and the text's length; null for the empty
    // text, which is no number.
    const NumberReading* KeptReadingAndLength(size_t& length) const {
        if (!rep_) return nullptr;
        length = rep_->length;
        return &rep_->reading;
    }
    void KeepReading(const NumberReading& reading) const {
        if (rep_) rep_->reading = reading;
    }
    // For a text changed in place to another number that differs from the kept reading's only in
    // its coefficient.
    void KeepCoefficient(uint64_t coefficient) const {
        if (rep_) rep_->reading.coefficient = coefficient;
    }
    // Copies a number's text (not empty) and the reading kept with it, written where this value's
    // own text lies when it has room: a loop that starts again from the number it kept then
    // allocates nothing, and its first step reads nothing.
    void AssignNumberText(const Value& number) {
        const size_t length = number.size();
        std::memcpy(AssignLength(length), number.data(), length);
        KeepReading(number.KeptReading());
    }

    // Character and text utilities.
    bool IsBlank() const;
    int CountOccurrences(const Value& needle) const;
    void ResolveLiteral();
    Value ConvertBase(const Value& fromBase, const Value& toBase) const;

    // Text cores (positions 0-based).
    Value Left(size_t n, char pad) const;
    Value Right(size_t n, char pad) const;
    Value Substring(size_t start, size_t length = static_cast<size_t>(-1)) const;
    Value StripLeadingSet(const Value& set) const;
    Value StripLeadingChar(char c) const;
    Value StripTrailingSet(const Value& set) const;
    Value StripTrailingChar(char c) const;
    Value Space(char pad, size_t n) const;
    void ChangeString(Value& result, const Value& needle, const Value& replacement) const;
    Value ToHex() const;
    // Reverses this value's own text in place and answers a copy of it.
    Value Reverse();
    // A-Z folded to a-z; every other byte unchanged.
    Value ToLower() const;

  private:
    // Twenty-eight bytes of header: a text of up to nineteen bytes fits a 48-byte block. Texts
    // are below 4 GiB.
    struct Rep {
        NumberReading reading;  // state kUnread whenever the text is written
        uint32_t shares;        // how many Values hold this text
        uint32_t length;
        uint32_t capacity;
        char data[1];
    };
    static constexpr NumberReading kEmptyReading{0, 0, kNotNumber, 0, 0, 0};
    static constexpr size_t kMaxTextLength = 0xFFFFFFFEu;
    static constexpr size_t kRepHeader = offsetof(Rep, data);
    // A text of up to this capacity has a pool block, whose whole room becomes its capacity;
    // a larger one is a C library allocation of exactly its capacity.
    static constexpr size_t kLargestPooledCapacity = SmallBlockPool::kLargestBlock - kRepHeader - 1;
    static constexpr bool IsPooled(size_t capacity) {
        return ZAV_POOLED_TEXTS && capacity <= kLargestPooledCapacity;
    }
    static Rep* NewRep(size_t capacity);
    static void FreeRep(Rep* rep) noexcept {
        if (IsPooled(rep->capacity))
            ValueTextPool.Give(rep, SmallBlockPool::ClassOf(kRepHeader + rep->capacity + 1));
        else
            std::free(rep);
    }
    // Drops one share of a text (null: none), freeing it with the last.
    static void ReleaseRep(Rep* rep) noexcept {
        if (rep && --rep->shares == 0) FreeRep(rep);
    }
    // A plain value (no mark, no instance) sharing this value's text storage.
    Value SharedText() const;
    void ReleaseText() noexcept;
    // These may run the released instance's destruction, which may throw.
    static void ReleaseReference(uint32_t id);
    void ReleaseInstance();
    void MakeUnique(size_t capacity);
    void AddInstanceReference();
    Value& AssignSlow(const Value& other);
    Value& MoveAssignSlow(Value& other);
    char* AssignLengthSlow(size_t length);

    Rep* rep_ = nullptr;  // null: the empty text, which never allocates

  public:
    uint8_t byteStringMark = 0;  // 1: the text came from a hex or bit literal or holds bytes
    uint32_t instanceId = 0;     // 0: a plain text; otherwise the instance's number
};

// The argument list of every built-in function, method and routine.
class ValueList : public std::vector<Value> {
  public:
    ValueList() { reserve(10); }
    ValueList(std::initializer_list<Value> values) : std::vector<Value>(values) {}
};

extern const Value NilValue;
extern const Value QueueMarker;
extern const Value StackMarker;
extern const Value EmptyValue;
extern const Value HexDigitsValue;
const Value& PrintableCharacters();

// printf-style formatting into text; never cut, ends at the first NUL the formatting produced.
Value& FormatString(Value& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
Value& FormatStringV(Value& text, const char* format, va_list args);
Value Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appending concatenation for building texts.
inline Value operator+(const Value& a, std::string_view b) {
    Value r(a.view());
    r.Append(b);
    return r;
}
