// Number-base conversion of digit strings, done with the decimal arithmetic so that the
// values are limited only by NUMERIC DIGITS, which the callers raise to fit.
#include "values/decimal.h"
#include "values/value.h"

// Accumulates the value digit by digit, then peels off digits of toBase by repeated remainder and
// division. From base 16 to base 10, "12" accumulates 1, then 1 * 16 + 2 = 18; the remainders 8
// and 1 are each put in front, giving "18". Empty text or a zero value gives empty text, because
// the second loop never runs.
Value Value::ConvertBase(const Value& fromBase, const Value& toBase) const {
    const std::string_view digits = HexDigitsValue.view();
    Value accumulator("0");
    for (char c : view()) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
        const size_t position = digits.find(c);
        // A byte that is not in the digit list counts as 0 but still shifts the accumulator.
        const Value digit =
            Int64ToText(position == std::string_view::npos ? 0 : static_cast<int64_t>(position));
        Value product;
        NumberMultiply(product, accumulator.view(), fromBase.view());
        NumberAdd(accumulator, product.view(), digit.view(), true, false);
    }
    Value output;
    while (NumberCompare(accumulator.view(), "0") > 0) {
        Value remainder;
        NumberRemainder(remainder, accumulator.view(), toBase.view());
        char next;
        if (remainder.size() == 1) {
            next = remainder[0];
        } else {
            // A longer remainder, such as 15 for base 16, is an index into the digit list.
            const int64_t index = TextToInt64(remainder.view());
            next = index >= 0 && index < static_cast<int64_t>(digits.size())
                       ? digits[static_cast<size_t>(index)]
                       : '?';
        }
        Value grown(std::string_view(&next, 1));
        grown.Append(output.view());
        output = std::move(grown);
        NumberIntegerDivide(accumulator, accumulator.view(), toBase.view(), true);
    }
    return output;
}
