/*
 * Checks Value, which holds text, a counted reference to an instance, and a byte-string mark. The
 * reference tests read refcount and look instances up by number, since the last Value to let go
 * disposes the instance and its number then finds nothing. Others show that copies share text
 * until one is written, and that a source inside the value being overwritten still gives the right
 * result. Display and printf-like formatting come last.
 */
#include "values/value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "classes/instance.h"

namespace {

// An instance with a Value field, as every built-in instance type has.
class HoldingInstance : public Instance {
  public:
    HoldingInstance() : Instance(nullptr) {}
    Value field;
};

// The holder starts without references, and registering lets it be found by number. The first
// Value made from it keeps it alive and the last one disposes it, so a test must not delete it.
HoldingInstance* NewHolder() {
    auto* holder = new HoldingInstance();
    RegisterInstance(holder);
    return holder;
}

}  // namespace

TEST(ValueReferences, CopiesCountAndTheLastOneDisposes) {
    Instance* instance = CreateInstance(nullptr);
    const uint32_t number = instance->number;
    EXPECT_EQ(instance->refcount, 0);
    {
        Value a(instance);
        EXPECT_EQ(instance->refcount, 1);
        // A reference to an instance leaves the text empty; the two are kept apart.
        EXPECT_TRUE(a.empty());
        {
            Value b(a);
            EXPECT_EQ(instance->refcount, 2);
            Value c;
            c = b;
            EXPECT_EQ(instance->refcount, 3);
            // Moving hands the reference on without counting: a, b and d now hold the three.
            Value d(std::move(c));
            EXPECT_EQ(instance->refcount, 3);
        }
        EXPECT_EQ(instance->refcount, 1);
        EXPECT_EQ(FindInstance(number), instance);
    }
    EXPECT_EQ(FindInstance(number), nullptr);
}

TEST(ValueReferences, AssigningToItselfKeepsTheCount) {
    Instance* instance = CreateInstance(nullptr);
    Value a(*instance);
    Value& same = a;
    // The count is 1, so releasing the old reference before taking the new one would dispose the
    // instance in the middle of the assignment.
    a = same;
    EXPECT_EQ(instance->refcount, 1);
    a = std::move(same);
    EXPECT_EQ(instance->refcount, 1);
    EXPECT_EQ(a.instanceId, instance->number);
}

TEST(ValueReferences, AssigningTextReleasesTheLastReference) {
    Instance* instance = CreateInstance(nullptr);
    const uint32_t number = instance->number;
    Value a(instance);
    a = "text";
    EXPECT_EQ(FindInstance(number), nullptr);
    EXPECT_EQ(a.instanceId, 0u);
    EXPECT_EQ(a, "text");
}

// The source lives inside the instance whose last reference the assignment releases.
TEST(ValueReferences, AssigningFromAFieldOfTheReleasedInstanceIsSafe) {
    Instance* inner = CreateInstance(nullptr);
    const uint32_t innerNumber = inner->number;
    HoldingInstance* holder = NewHolder();
    const uint32_t holderNumber = holder->number;
    // The temporary Value ends with this line, which leaves inner held by the holder's field
    // alone.
    holder->field = Value(inner);
    holder->field.byteStringMark = 1;

    Value v(holder);
    // v holds the last reference to the holder, so letting go of it destroys the field being
    // copied. Reference and mark have to be taken from the field first; afterwards v alone holds
    // inner.
    v = holder->field;
    EXPECT_EQ(FindInstance(holderNumber), nullptr);
    EXPECT_EQ(v.instanceId, innerNumber);
    EXPECT_EQ(v.byteStringMark, 1);
    ASSERT_EQ(FindInstance(innerNumber), inner);
    EXPECT_EQ(inner->refcount, 1);
}

TEST(ValueReferences, TextAndMovesFromAFieldOfTheReleasedInstanceAreSafe) {
    const std::string longText(300, 'q');
    {
        HoldingInstance* holder = NewHolder();
        holder->field = longText;
        Value v(holder);
        // The view points into text the holder owns, and the holder goes as soon as v gives up its
        // reference; the bytes have to be secured before that.
        v.AssignText(holder->field.view());
        EXPECT_EQ(v, longText);
    }
    {
        HoldingInstance* holder = NewHolder();
        holder->field = longText;
        Value v(holder);
        v = std::move(holder->field);
        EXPECT_EQ(v, longText);
    }
}

TEST(ValueReferences, AGoneInstanceIsNeitherCountedNorDisposed) {
    Instance* instance = CreateInstance(nullptr);
    // Takes the only reference and drops it at once, which disposes the instance.
    const uint32_t number = instance->number;
    { Value last(instance); }
    Value stale;
    // Writes the number by hand, so nothing is counted and the Value names an instance that no
    // longer exists. Copying and destroying it has to cope with that.
    stale.instanceId = number;
    Value copy(stale);
    EXPECT_EQ(copy.instanceId, number);
    EXPECT_EQ(stale.ToString(), "inactiveObject#" + std::to_string(number));
    EXPECT_EQ(stale.DisplayText(3, false), "Unknown instance #" + std::to_string(number));
}

TEST(ValueReferences, ToStringOfALiveInstanceIsItsDisplayName) {
    Instance* instance = CreateInstance(nullptr);
    instance->className = "LIST";
    Value v(instance);
    Value text;
    v.ToString(text);
    EXPECT_EQ(text, "LIST #" + std::to_string(instance->number));
    // The name is plain text; the result does not refer to the instance.
    EXPECT_EQ(text.instanceId, 0u);
}

TEST(ValueState, ClearKeepsTheByteStringMarkAndEmptiesTheText) {
    Instance* instance = CreateInstance(nullptr);
    const uint32_t number = instance->number;
    Value v(instance);
    v.byteStringMark = 1;
    // Drops the reference and the text but keeps the mark, unlike assigning text, which resets it.
    v.Clear();
    EXPECT_EQ(FindInstance(number), nullptr);
    EXPECT_EQ(v.instanceId, 0u);
    EXPECT_EQ(v.byteStringMark, 1);
    EXPECT_TRUE(v.empty());

    Value bytes("\x0A\xBC");
    bytes.byteStringMark = 1;
    bytes.Clear();
    EXPECT_EQ(bytes.byteStringMark, 1);
    EXPECT_EQ(bytes.size(), 0u);
    EXPECT_STREQ(bytes.c_str(), "");
}

TEST(ValueState, AssignmentFromTextClearsTheMarkAndFromAValueCopiesIt) {
    Value marked("\x01");
    marked.byteStringMark = 1;
    Value copy;
    copy = marked;
    EXPECT_EQ(copy.byteStringMark, 1);
    copy = "plain";
    EXPECT_EQ(copy.byteStringMark, 0);
    // On a value without an instance ToString keeps the mark, while ToUpper gives plain text with
    // mark 0.
    EXPECT_EQ(marked.ToString().byteStringMark, 1);
    EXPECT_EQ(marked.ToUpper().byteStringMark, 0);
}

TEST(ValueText, CopiesShareTextUntilOneIsWritten) {
    Value a(std::string(1000, 'x'));
    Value b(a);
    // Equal pointers prove that the copy took no storage of its own yet.
    EXPECT_EQ(a.data(), b.data());
    b.Append('y');
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a.size(), 1000u);
    EXPECT_EQ(b.size(), 1001u);
    b.CharAt(0) = 'z';
    EXPECT_EQ(a[0], 'x');
    Value c(a);
    // c still shares with a, so MutableData has to give c its own text before handing out a
    // pointer to write through.
    c.MutableData()[1] = 'w';
    EXPECT_EQ(a[1], 'x');
}

TEST(ValueText, HoldsEveryByteValueAndStaysTerminated) {
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    Value v(all);
    EXPECT_EQ(v.size(), 256u);
    EXPECT_EQ(v.view(), all);
    // The byte behind the text is a zero, though the text itself starts with one; size and not the
    // zero tells where it ends.
    EXPECT_EQ(v.data()[v.size()], '\0');
    v.Append(v.view());  // appending its own text
    EXPECT_EQ(v.view(), all + all);
    v.Resize(3);
    EXPECT_EQ(v.view(), all.substr(0, 3));
    EXPECT_EQ(v.data()[3], '\0');
}

TEST(ValueText, AssigningAPartOfItsOwnTextWorks) {
    Value v("hello world");
    // The source lies inside the text being replaced, so the bytes have to be moved or copied
    // before the old text is given up.
    v.AssignText(v.view().substr(6));
    EXPECT_EQ(v, "world");
    Value shared("abcdef");
    Value other(shared);
    shared.AssignText(shared.view().substr(2, 2));
    EXPECT_EQ(shared, "cd");
    EXPECT_EQ(other, "abcdef");
}

TEST(ValueText, ANumberCopyKeepsItsReadingAndWritesOverAnOwnTextOnly) {
    Value number("12.25");
    // The reading goes with the text: coefficient 1225 and exponent -2 mean 1225 * 10^-2, which is
    // 12.25.
    Value::NumberReading reading{1225, -2, Value::kNumber, 4, 0, 1};
    number.KeepReading(reading);
    // Eight bytes that no other value shares, enough room for the five of "12.25".
    Value own(std::string(8, 'x'));
    const char* ownBytes = own.data();
    own.AssignNumberText(number);
    EXPECT_EQ(own, "12.25");
    EXPECT_EQ(own.data(), ownBytes);  // room enough: written where it lay
    EXPECT_NE(own.data(), number.data());
    EXPECT_EQ(own.KeptReading().coefficient, 1225u);
    EXPECT_EQ(own.KeptReading().state, Value::kNumber);
    // A text another value shares is left alone: the copy gets storage of its own.
    Value shared("999");
    Value sharer(shared);
    shared.AssignNumberText(number);
    EXPECT_EQ(shared, "12.25");
    EXPECT_EQ(sharer, "999");
    EXPECT_EQ(sharer.KeptReading().state, Value::kUnread);
    EXPECT_EQ(shared.KeptReading().exponent, -2);
}

TEST(ValueText, CharAtPastTheEndIsAnInternalFault) {
    Value v("ab");
    EXPECT_EQ(v.CharAt(1), 'b');
    // Index 2 is where the terminator lies; it is not part of the text and cannot be reached this
    // way.
    EXPECT_THROW(v.CharAt(2), std::out_of_range);
    Value empty;
    EXPECT_THROW(empty.CharAt(0), std::out_of_range);
}

TEST(ValueText, UpperCasingFoldsOnlyAsciiLetters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abcXYZ09_!", "ABCXYZ09_!"},
        {"\xe4\xfc\xc3\xa9z", "\xe4\xfc\xc3\xa9Z"},
        {std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    // Bytes above 7F stay as they are, even where some character set has letters there, and a NUL
    // does not stop the folding.
    for (const auto& c : cases) EXPECT_EQ(Value(c.in).ToUpper(), c.out) << c.in;
}

TEST(ValueText, NonPrintableMeansOutsideTheReferenceSet) {
    const struct {
        std::string in;
        bool nonPrintable;
    } cases[] = {
        {"", false},    {"plain ~ text", false},      {"line\r\n", false}, {"tab\t", true},
        {"\x7f", true}, {std::string(1, '\0'), true}, {"\xc3\xa9", true},
    };
    // Carriage return and line feed count as printable, but a tab does not, nor do bytes above 7E.
    for (const auto& c : cases) EXPECT_EQ(Value(c.in).HasNonPrintable(), c.nonPrintable) << c.in;
}

TEST(ValueGlobals, DistinguishedValuesHaveTheirTexts) {
    EXPECT_EQ(NilValue, "->nil<-");
    EXPECT_EQ(QueueMarker, "->queueMarker<-");
    EXPECT_EQ(StackMarker, "->stackMarker<-");
    EXPECT_EQ(EmptyValue, "");
    EXPECT_EQ(HexDigitsValue, "0123456789ABCDEF");
    std::string printable;
    for (int c = 0x20; c <= 0x7E; ++c) printable.push_back(static_cast<char>(c));
    printable += "\r\n";
    EXPECT_EQ(PrintableCharacters(), printable);
    EXPECT_TRUE(Value("->nil<-").IsNil());
    EXPECT_FALSE(Value("->NIL<-").IsNil());
    // A new list already has room for at least ten values.
    EXPECT_GE(ValueList().capacity(), 10u);
}

// Each level of indentation is two blanks, and empty text and nil both show as "(empty)". Text
// with a non-printable byte shows as hex digits with its characters on a second line, a question
// mark for those that cannot be shown; there the indentation moves only the second line.
TEST(ValueDisplay, ShowsTextsWithTheirIndentation) {
    const struct {
        std::string text;
        int indentation;
        bool lineEnd;
        std::string shown;
    } cases[] = {
        {"abc", 0, false, "abc"},
        {"abc", 2, true, "    abc\n"},
        {"", 1, false, "  (empty)"},
        {"->nil<-", 0, true, "(empty)\n"},
        {"\x41\x07", 0, false, "'4107'X\n           A ?"},
        {"\x41\x07", 1, true, "'4107'X\n             A ?\n"},
        {"\xff\x7e", 0, false, "'FF7E'X\n           ? ~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.text).DisplayText(c.indentation, c.lineEnd), c.shown) << c.text;
    }
}

TEST(ValueDisplay, ShowsAnInstanceByItsNameWithoutIndentation) {
    Instance* instance = CreateInstance(nullptr);
    instance->className = "VECTOR";
    Value v(instance);
    // Level 3 would be six blanks for a text, but an instance name starts at the first column.
    EXPECT_EQ(v.DisplayText(3, true), "VECTOR #" + std::to_string(instance->number) + "\n");
}

TEST(ValueDisplay, WritesToTheErrorStream) {
    testing::internal::CaptureStderr();
    Value("shown").Display(1, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "  shown\n");
}

TEST(ValueFormat, FormatsLikePrintfWithoutCutting) {
    // Longer than a modest fixed buffer, so a cut would show in the comparison.
    const std::string big(5000, 'b');
    EXPECT_EQ(Format("%s", big.c_str()), big);
    EXPECT_EQ(Format("[%s]%d", big.c_str(), 7), "[" + big + "]7");
    EXPECT_EQ(Format("%5.2f|%-4d|%04X|%*d", 3.14159, 42, 255, 6, -3), " 3.14|42  |00FF|    -3");
    EXPECT_EQ(Format("%lld %lu %hd", -9000000000LL, 4000000000UL, static_cast<short>(-2)),
              "-9000000000 4000000000 -2");
    EXPECT_EQ(Format("%.3s|%c%%", "abcdef", 'z'), "abc|z%");
    // The formatted text ends at the first NUL, so a zero character drops everything behind it.
    EXPECT_EQ(Format("before%cafter", '\0'), "before");
    EXPECT_EQ(Format("%s", ""), "");
}

TEST(ValueFormat, WritesOnlyTheText) {
    Instance* instance = CreateInstance(nullptr);
    Value v(instance);
    v.byteStringMark = 1;
    // Replaces the text and nothing else: mark, reference and count stay, while assigning text
    // would reset them.
    FormatString(v, "%u items", 3u);
    EXPECT_EQ(v, "3 items");
    EXPECT_EQ(v.byteStringMark, 1);
    EXPECT_EQ(v.instanceId, instance->number);
    EXPECT_EQ(instance->refcount, 1);
    // An argument may be the target's own text.
    Value self("abc");
    // Both arguments point into the text being replaced, so the result has to be finished before
    // the old text goes.
    FormatString(self, "%s-%s", self.c_str(), self.c_str());
    EXPECT_EQ(self, "abc-abc");
}
