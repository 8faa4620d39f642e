// The method tables of the two character vectors and their bodies. Positions are 1-based in
// the arguments and 0-based in the storage; the checker bounds them by the current length (or
// the length + 1 where the method may append), and a bound of 0, on an empty vector, is none.
#include "textmath/character_vectors.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "values/arguments.h"
#include "values/error_numbers.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

constexpr char kRangeText[] = "An attempt was made to access beyond the object's range.";

// SYNTAX 59; a SYNTAX raise never comes back, but should it, the method still ends.
[[noreturn]] void RaiseRange() {
    RaiseConditionInCurrentActivation(kConditionSyntax, kErrorIndexOutOfBounds, Value(kRangeText));
    throw ExecutorException(kConditionSyntax, kErrorIndexOutOfBounds, kRangeText);
}

// The note of an argument that names an instance of another class: OBJECTION 52 when the
// trap is on (a CALL ON trap comes back, and the method then changes nothing), else SYNTAX 52.
void RaiseNotAWideVector(const Value& label, const Value& className) {
    Value text;
    FormatString(text, kNotAWideVectorText, label.c_str(), className.c_str());
    if (IsObjectionTrapOn()) {
        RaiseConditionInCurrentActivation(kConditionObjection, kErrorInvalidInstance, text);
        return;
    }
    RaiseConditionInCurrentActivation(kConditionSyntax, kErrorInvalidInstance, text);
    throw ExecutorException(kConditionSyntax, kErrorInvalidInstance, text);
}

// How far a position argument may reach. Invoke turns this into a number for each call, since it
// depends on the vector's length at that moment.
enum PositionBound : uint8_t {
    kUnbounded,
    kUpToLength,
    kUpToLengthAndOne,  // the method may append
};

struct VectorArgument {
    int type;
    int presence;
    PositionBound bound = kUnbounded;
};

// What a body works with during one call. It holds references only, so it must not outlive Invoke;
// units is the instance's own storage, and a body changes it in place.
template <class Units>
struct Call {
    Units& units;
    const ValueList& args;
    TextVectorHost& host;
    const Value& label;

    // Relies on the checker having accepted a positive whole number: 1 becomes 0, while a 0 would
    // wrap round to the largest size_t.
    size_t Position(size_t n) const { return static_cast<size_t>(WholeNumberArgument(args[n])) - 1; }
    // An optional argument can be missing in two ways: the list ends before it, or its place is
    // there but left out. The size test comes first so that args[n] is not read past the end.
    bool Given(size_t n) const { return n < args.size() && IsArgumentGiven(args[n]); }
    Value Length() const { return Int64ToText(static_cast<int64_t>(units.size())); }
};

// The wide vector an argument names: null when it names no live instance, and after the
// class note of an instance of another class.
template <class Units>
const WideUnits* WideArgumentOf(const Call<Units>& call, const Value& argument) {
    const WideVectorArgument found = call.host.FindWideVector(argument);
    // This returns only when a CALL ON trap took the condition. The units are null then, so
    // AddWide and InsertWide skip their change but still answer the instance or the length.
    if (!found.units && !found.otherClassName.empty()) RaiseNotAWideVector(call.label, found.otherClassName);
    return found.units;
}

// A 0-based position the checker let through on an empty vector, which has no element there.
template <class Units>
size_t ExistingPosition(const Call<Units>& call) {
    const size_t at = call.Position(0);
    if (at >= call.units.size()) RaiseRange();
    return at;
}

// A wide vector's units as the storage holds them: the same units in a wide vector, two bytes
// each, high byte first, in a byte vector; read from the network order first on request.
template <class Units>
Units Encoded(const WideUnits& wide, bool network) {
    Units encoded;
    for (const char16_t unit : wide) {
        const char16_t host = network ? NetworkToHostUnit(unit) : unit;
        if constexpr (std::is_same_v<Units, WideUnits>) {
            encoded.push_back(host);
        } else {
            // The shifts put the high byte first whatever the host's own byte order: the unit
            // 0x0141 becomes the bytes 01 41. A byte vector thus grows by two positions for each
            // wide unit.
            encoded.push_back(static_cast<char>(host >> 8));
            encoded.push_back(static_cast<char>(host & 0xFF));
        }
    }
    return encoded;
}

// The bodies both vectors share.
template <class Units, bool network>
Value AddWide(Call<Units>& c) {
    // Encoded first: the argument may be this vector itself.
    if (const WideUnits* wide = WideArgumentOf(c, c.args[0])) c.units += Encoded<Units>(*wide, network);
    return c.host.Self();
}

// The tables let any value through as the second argument. One that names no live instance gives
// null here, so nothing is inserted and the unchanged length is the answer. The encoded copy is
// complete before the insertion starts, so a wide vector can be inserted into itself.
template <class Units>
Value InsertWide(Call<Units>& c) {
    if (const WideUnits* wide = WideArgumentOf(c, c.args[1])) c.units.insert(c.Position(0), Encoded<Units>(*wide, false));
    return c.Length();
}

template <class Units>
Value RemoveAll(Call<Units>& c) {
    c.units.clear();
    return c.host.Self();
}

template <class Units>
Value RemoveMultiple(Call<Units>& c) {
    // The bound is the last removed position, start - 1 + count, within 1 to the length.
    const int64_t start = WholeNumberArgument(c.args[0]);
    // For start 5 and count 3 the last removed position is 7, so a vector of at least 7 elements
    // loses 3 from index 4 on. The checker bounds only the start; this test bounds the end, and it
    // also catches every start on an empty vector, where the checker has no limit.
    const int64_t last = start - 1 + WholeNumberArgument(c.args[1]);
    if (last < 1 || last > static_cast<int64_t>(c.units.size())) RaiseRange();
    c.units.erase(static_cast<size_t>(start - 1), static_cast<size_t>(last - start + 1));
    return c.host.Self();
}

template <class Units>
Value Size(Call<Units>& c) {
    return c.Length();
}

}  // namespace

// One row of a method table. Invoke reads only the first argumentCount arguments, and its own
// specs array has two places as well, so a method with a third argument needs both arrays
// enlarged.
template <class Units>
struct TextVectorMethod {
    using Body = Value (*)(Call<Units>& call);
    const char* name;
    const char* label;  // the name the argument errors and notes show
    VectorArgument arguments[2];
    int argumentCount;
    Body body;
};

// On a little-endian host the two bytes change places: 0x0041 becomes 0x4100. A big-endian host
// already holds units in network order.
char16_t HostToNetworkUnit(char16_t unit) {
    if constexpr (std::endian::native == std::endian::big) return unit;
    return static_cast<char16_t>(((unit & 0xFF) << 8) | (unit >> 8));
}

// A unit counts as narrow from 1 to 255. Zero and anything larger give the empty text, so a caller
// can't tell 0x0000 from 0x0141 by this answer.
Value NarrowUnitText(char16_t unit) {
    if (unit == 0 || unit > 255) return Value("");
    const char byte = static_cast<char>(unit);
    return Value(&byte, 1);
}

Value WideUnitsToBytes(const WideUnits& units) {
    return Value(Encoded<std::string>(units, false));
}

namespace {

// --- CHARACTERVECTOR ---------------------------------------------------------------------

using ByteCall = Call<std::string>;

// The optional second argument goes in front of the first, as a separator would: adding "abc" with
// "-" to "x" gives "x-abc".
Value AddString(ByteCall& c) {
    if (c.Given(1)) c.units.append(c.args[1].view());
    c.units.append(c.args[0].view());
    return c.host.Self();
}

// A NUL byte is answered as the empty text, not as a text of length 1.
Value GetByte(ByteCall& c) {
    const char byte = c.units[ExistingPosition(c)];
    return byte == 0 ? Value("") : Value(&byte, 1);
}

// Without an argument the bytes stay as they are, so a repeated INITIALIZE does not empty the
// vector.
Value InitializeBytes(ByteCall& c) {
    if (c.Given(0)) c.units.assign(c.args[0].ToString().view());
    return Value("");
}

// The position may be one past the end, which appends: "de" at 4 in "abc" gives "abcde" and
// answers the new length, 5.
Value InsertBytes(ByteCall& c) {
    c.units.insert(c.Position(0), c.args[1].view());
    return c.Length();
}

Value RemoveByte(ByteCall& c) {
    c.units.erase(ExistingPosition(c), 1);
    return c.host.Self();
}

// Overwrites from the position on and lets the text run past the end. Setting "XYZ" at 5 in
// "abcdef" overwrites the two bytes "ef", answers them and leaves "abcdXYZ". At length + 1 nothing
// is overwritten, the text is appended and the answer is empty.
Value SetBytes(ByteCall& c) {
    const size_t at = c.Position(0);
    const std::string_view text = c.args[1].view();
    const size_t overwritten = std::min(text.size(), c.units.size() - at);
    // Copied before the replacement, which destroys these bytes.
    Value replaced(c.units.data() + at, overwritten);
    c.units.replace(at, overwritten, text);
    return replaced;
}

Value BytesText(ByteCall& c) {
    return Value(c.units);
}

template <bool network>
Value BytesToWide(ByteCall& c) {
    WideUnits units;
    units.reserve(c.units.size());
    for (const char byte : c.units) {
        // Through unsigned char, since a signed char would extend its sign: the byte 0xE9 must
        // become 0x00E9, not 0xFFE9.
        const char16_t unit = static_cast<unsigned char>(byte);
        units.push_back(network ? HostToNetworkUnit(unit) : unit);
    }
    return c.host.NewWideVector(std::move(units));
}

constexpr VectorArgument kAnyText{kArgAny, kRequired};
constexpr VectorArgument kOptionalText{kArgAny, kOptional};
constexpr VectorArgument kInstance{kArgInstance, kRequired};
constexpr VectorArgument kIndex{kArgPositiveWholeNumber, kRequired, kUpToLength};
// In a vector of three elements kEndIndex takes 1 to 4 and kIndex 1 to 3. On an empty vector
// kEndIndex takes just 1, but kIndex has no limit there, so bodies using it must test the position
// themselves.
constexpr VectorArgument kEndIndex{kArgPositiveWholeNumber, kRequired, kUpToLengthAndOne};
constexpr VectorArgument kCount{kArgPositiveWholeNumber, kRequired};
constexpr VectorArgument kUnit{kArgOneOrTwoBytes, kRequired};

// In the order the dispatcher's map is filled.
const CharacterVectorMethod kCharacterVectorMethods[] = {
    {"INITIALIZE", "CharacterVectorClassInstance^Initialize", {kOptionalText}, 1, InitializeBytes},
    {"ADDSTRING", "CharacterVectorClassInstance^AddString", {kAnyText, kOptionalText}, 2, AddString},
    {"ADDWIDECHARACTERVECTOR", "CharacterVectorClassInstance^AddWideCharacterVector", {kInstance}, 1,
     AddWide<std::string, false>},
    {"ADDWIDENETWORKCHARACTERVECTOR", "CharacterVectorClassInstance^AddWideNetworkCharacterVector", {kInstance}, 1,
     AddWide<std::string, true>},
    {"GETAT", "CharacterVectorClassInstance^GetAt", {kIndex}, 1, GetByte},
    {"INSERTAT", "CharacterVectorClassInstance^InsertAt", {kEndIndex, kAnyText}, 2, InsertBytes},
    {"INSERTWIDEAT", "CharacterVectorClassInstance^InsertWideAt", {kEndIndex, kAnyText}, 2, InsertWide<std::string>},
    {"REMOVEALL", "CharacterVectorClassInstance^RemoveAll", {}, 0, RemoveAll<std::string>},
    {"REMOVEAT", "CharacterVectorClassInstance^RemoveAt", {kIndex}, 1, RemoveByte},
    {"REMOVEMULTIPLE", "CharacterVectorClassInstance^RemoveMultiple", {kIndex, kCount}, 2, RemoveMultiple<std::string>},
    {"SETAT", "CharacterVectorClassInstance^SetAt", {kEndIndex, kAnyText}, 2, SetBytes},
    {"SIZE", "CharacterVectorClassInstance^Size", {}, 0, Size<std::string>},
    {"TOSTRING", "CharacterVectorClassInstance^ToString", {}, 0, BytesText},
    {"TOWIDECHARACTERVECTOR", "CharacterVectorClassInstance^ToWideCharacterVector", {}, 0, BytesToWide<false>},
    {"TOWIDENETWORKCHARACTERVECTOR", "CharacterVectorClassInstance^ToWideNetworkCharacterVector", {}, 0,
     BytesToWide<true>},
};

// --- WIDECHARACTERVECTOR -----------------------------------------------------------------

using UnitCall = Call<WideUnits>;

// Each byte becomes one unit with a zero high byte; bytes are not paired, so a text of n bytes
// adds n units.
void AppendZeroExtended(WideUnits& units, std::string_view bytes) {
    for (const char byte : bytes) units.push_back(static_cast<unsigned char>(byte));
}

Value AddStringToWide(UnitCall& c) {
    if (c.Given(1)) AppendZeroExtended(c.units, c.args[1].view());
    AppendZeroExtended(c.units, c.args[0].view());
    return c.host.Self();
}

Value GetUnit(UnitCall& c) {
    return NarrowUnitText(c.units[ExistingPosition(c)]);
}

// The position and the answered length count units, not bytes.
Value InsertIntoWide(UnitCall& c) {
    WideUnits inserted;
    AppendZeroExtended(inserted, c.args[1].view());
    c.units.insert(c.Position(0), inserted);
    return c.Length();
}

// The unit is read before the erasure and answered by its narrow text: removing 0x0141 answers the
// empty text, though the unit is gone.
Value RemoveUnit(UnitCall& c) {
    const size_t at = ExistingPosition(c);
    const char16_t removed = c.units[at];
    c.units.erase(at, 1);
    return NarrowUnitText(removed);
}

// One byte is the unit zero-extended; of two, the first is the low byte.
Value SetUnit(UnitCall& c) {
    const size_t at = c.Position(0);
    const std::string_view value = c.args[1].view();
    // The checker's one-or-two-byte rule guarantees that value[0] exists. The bytes 41 01 make
    // 0x0141, and the single byte 41 makes 0x0041.
    char16_t unit = static_cast<unsigned char>(value[0]);
    if (value.size() == 2) unit = static_cast<char16_t>(unit | (static_cast<unsigned char>(value[1]) << 8));
    // One past the end there is no unit to replace: the new one is appended and the answer is
    // empty.
    if (at == c.units.size()) {
        c.units.push_back(unit);
        return Value("");
    }
    const char16_t previous = c.units[at];
    c.units[at] = unit;
    // Reduced to the low byte first, unlike in GETAT and REMOVEAT: a previous 0x0141 answers "A"
    // here, where those two answer the empty text. A low byte of zero still gives the empty text.
    return NarrowUnitText(previous & 0xFF);
}

// One byte for each unit, the high byte dropped: 0x0141 gives 41. A zero unit gives a NUL byte, so
// the text is as long as the vector.
Value LowBytes(UnitCall& c) {
    std::string bytes;
    bytes.reserve(c.units.size());
    for (const char16_t unit : c.units) bytes.push_back(static_cast<char>(unit & 0xFF));
    return Value(bytes);
}

// Two bytes for each unit, high byte first, the reverse of what SETAT reads: a unit set from the
// bytes 41 01 comes back as 01 41.
Value UnitBytes(UnitCall& c) {
    return WideUnitsToBytes(c.units);
}

Value WideToNetwork(UnitCall& c) {
    // A copy is converted, so this vector keeps its units in host order.
    WideUnits units = c.units;
    std::transform(units.begin(), units.end(), units.begin(), HostToNetworkUnit);
    return c.host.NewWideVector(std::move(units));
}

// There is no INITIALIZE row, so the look-up answers null for that name. SETAT takes exactly one
// unit's worth of bytes, where the byte vector's takes a text.
const WideCharacterVectorMethod kWideCharacterVectorMethods[] = {
    {"ADDSTRING", "WideCharacterVectorClassInstance^AddString", {kAnyText, kOptionalText}, 2, AddStringToWide},
    {"ADDWIDECHARACTERVECTOR", "WideCharacterVectorClassInstance^AddWideCharacterVector", {kInstance}, 1,
     AddWide<WideUnits, false>},
    {"ADDWIDENETWORKCHARACTERVECTOR", "WideCharacterVectorClassInstance^AddWideNetworkCharacterVector", {kInstance},
     1, AddWide<WideUnits, true>},
    {"GETAT", "WideCharacterVectorClassInstance^GetAt", {kIndex}, 1, GetUnit},
    {"INSERTAT", "WideCharacterVectorClassInstance^InsertAt", {kEndIndex, kAnyText}, 2, InsertIntoWide},
    {"INSERTWIDEAT", "WideCharacterVectorClassInstance^InsertWideAt", {kEndIndex, kAnyText}, 2, InsertWide<WideUnits>},
    {"REMOVEALL", "WideCharacterVectorClassInstance^RemoveAll", {}, 0, RemoveAll<WideUnits>},
    {"REMOVEAT", "WideCharacterVectorClassInstance^RemoveAt", {kIndex}, 1, RemoveUnit},
    {"REMOVEMULTIPLE", "WideCharacterVectorClassInstance^RemoveMultiple", {kIndex, kCount}, 2, RemoveMultiple<WideUnits>},
    {"SETAT", "WideCharacterVectorClassInstance^SetAt", {kEndIndex, kUnit}, 2, SetUnit},
    {"SIZE", "WideCharacterVectorClassInstance^Size", {}, 0, Size<WideUnits>},
    {"TONARROWSTRING", "WideCharacterVectorClassInstance^ToNarrowString", {}, 0, LowBytes},
    {"TOSTRING", "WideCharacterVectorClassInstance^ToString", {}, 0, UnitBytes},
    {"TOWIDENETWORKCHARACTERVECTOR", "WideCharacterVectorClassInstance^ToWideNetworkCharacterVector", {}, 0,
     WideToNetwork},
};

// Compares exactly, so "getat" finds nothing. The pointer leads into a constant table and stays
// valid for the whole run.
template <class Units, size_t N>
const TextVectorMethod<Units>* FindMethod(const TextVectorMethod<Units> (&table)[N], std::string_view upperName) {
    for (const TextVectorMethod<Units>& method : table)
        if (upperName == method.name) return &method;
    return nullptr;
}

template <class Units>
void Invoke(const TextVectorMethod<Units>& method, Units& units, Value& result, const ValueList& args,
            TextVectorHost& host) {
    const Value label(method.label);
    ArgumentSpec specs[2];
    // Capped one below the largest uint32_t so that length + 1 can't wrap to 0, which the checker
    // would take for no limit.
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(units.size(), std::numeric_limits<uint32_t>::max() - 1));
    for (int i = 0; i < method.argumentCount; ++i) {
        const VectorArgument& a = method.arguments[i];
        specs[i] = {i + 1, a.type, a.presence};
        specs[i].limit = a.bound == kUpToLength ? length : a.bound == kUpToLengthAndOne ? length + 1 : 0;
    }
    // Must come before the body, which reads its arguments and computes positions without checking
    // their form again.
    CheckArgumentList(label, specs, method.argumentCount, args);
    Call<Units> call{units, args, host, label};
    result = method.body(call);
}

}  // namespace

const CharacterVectorMethod* FindCharacterVectorMethod(std::string_view upperName) {
    return FindMethod(kCharacterVectorMethods, upperName);
}

const WideCharacterVectorMethod* FindWideCharacterVectorMethod(std::string_view upperName) {
    return FindMethod(kWideCharacterVectorMethods, upperName);
}

// The row is a reference, so the caller has to deal with a null look-up first.
void InvokeCharacterVectorMethod(const CharacterVectorMethod& method, std::string& bytes, Value& result,
                                 const ValueList& args, TextVectorHost& host) {
    Invoke(method, bytes, result, args, host);
}

// The units are changed in place; the host supplies the instance itself, finds other wide vectors
// and makes new ones.
void InvokeWideCharacterVectorMethod(const WideCharacterVectorMethod& method, WideUnits& units, Value& result,
                                     const ValueList& args, TextVectorHost& host) {
    Invoke(method, units, result, args, host);
}
