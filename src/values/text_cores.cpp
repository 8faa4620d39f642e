#include "values/value.h"

Value Value::ToHex() const {
    static const char digits[] = "0123456789ABCDEF";
    Value result;
    result.Reserve(2 * size());
    for (unsigned char c : view()) {
        result.Append(digits[c >> 4]);
        result.Append(digits[c & 15]);
    }
    return result;
}
