// The statistics of the sequence collections: the extreme elements and lengths, and the sum,
// mean, variance and standard deviation in the decimal arithmetic at the current NUMERIC
// settings. Each pass reads the element count again after every element, since an element's
// TOSTRING may change the collection under the walk.
#include <algorithm>
#include <cstdint>

#include "classes/builtin_methods.h"
#include "collections/aggregate.h"
#include "values/arguments.h"
#include "values/decimal.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

void CheckNoStatisticArguments(const AggregateClassInstance& self, const char* method, const ValueList& args) {
    if (!args.empty()) CheckArgumentList(MethodLabel(self, method), nullptr, 0, args);
}

// The one optional option of MAX and MIN, the letter S: given, the comparison is strict.
bool StrictOption(const AggregateClassInstance& self, const char* method, const ValueList& args) {
    static const ArgumentSpec spec{1, kArgAny, kOptional, "S", 0};
    return CheckArgumentList(MethodLabel(self, method), &spec, 1, args) > 0;
}

// An element that is not a number stops the arithmetic as the operators stop it (error 41).
const Value& NumericElement(const Value& text) {
    RequireNumericOperand(text);
    return text;
}

}  // namespace

Value AggregateClassInstance::ComputeSum() {
    Value sum("0");
    for (int i = 0; i < ElementCount(); ++i) {
        const Value e = StringFormOf(ElementAt(i));
        NumberAdd(sum, sum.view(), NumericElement(e).view());
    }
    return sum;
}

Value AggregateClassInstance::ComputeMean() {
    const int count = ElementCount();
    if (count == 0) return Value("0");
    const Value sum = ComputeSum();
    Value mean;
    NumberDivide(mean, sum.view(), IntegerToValue(count).view());
    return mean;
}

Value AggregateClassInstance::ComputeVariance() {
    const int count = ElementCount();
    if (count <= 1) return Value("0");
    const Value mean = ComputeMean();
    Value squares("0");
    for (int i = 0; i < ElementCount(); ++i) {
        const Value e = StringFormOf(ElementAt(i));
        Value d;
        NumberSubtract(d, NumericElement(e).view(), mean.view());
        Value q;
        NumberPower(q, d.view(), "2");
        NumberAdd(squares, squares.view(), q.view());
    }
    Value variance;
    NumberDivide(variance, squares.view(), IntegerToValue(count - 1).view());
    return variance;
}

void AggregateClassInstance::Max(Value& result, ValueList& args) {
    const bool strict = StrictOption(*this, "Max", args);
    // Without the option the running value starts at "0", so MAX of negative numbers only
    // differs from it once an element is met.
    Value running(strict ? "" : "0");
    for (int i = 0; i < ElementCount(); ++i) {
        Value e = StringFormOf(ElementAt(i));
        if (i == 0 || CompareValues(running, e, strict) < 0) running = std::move(e);
    }
    result = running;
}

void AggregateClassInstance::Min(Value& result, ValueList& args) {
    const bool strict = StrictOption(*this, "Min", args);
    Value running("");
    for (int i = 0; i < ElementCount(); ++i) {
        Value e = StringFormOf(ElementAt(i));
        if (i == 0 || CompareValues(running, e, strict) > 0) running = std::move(e);
    }
    result = running;
}

void AggregateClassInstance::MaxLength(Value& result, ValueList& args) {
    CheckNoStatisticArguments(*this, "MaxLength", args);
    size_t longest = 0;
    for (int i = 0; i < ElementCount(); ++i) longest = std::max(longest, StringFormOf(ElementAt(i)).size());
    result = Int64ToText(static_cast<int64_t>(longest));
}

void AggregateClassInstance::MinLength(Value& result, ValueList& args) {
    CheckNoStatisticArguments(*this, "MinLength", args);
    if (ElementCount() == 0) {
        result.AssignText("");
        return;
    }
    size_t shortest = SIZE_MAX;
    for (int i = 0; i < ElementCount(); ++i) shortest = std::min(shortest, StringFormOf(ElementAt(i)).size());
    // An element's TOSTRING may have emptied the collection before the first length was read.
    if (shortest == SIZE_MAX)
        result.AssignText("");
    else
        result = Int64ToText(static_cast<int64_t>(shortest));
}

void AggregateClassInstance::Sum(Value& result, ValueList& args) {
    CheckNoStatisticArguments(*this, "Sum", args);
    result = ComputeSum();
}

void AggregateClassInstance::Mean(Value& result, ValueList& args) {
    CheckNoStatisticArguments(*this, "Mean", args);
    result = ComputeMean();
}

void AggregateClassInstance::Variance(Value& result, ValueList& args) {
    CheckNoStatisticArguments(*this, "Variance", args);
    result = ComputeVariance();
}

void AggregateClassInstance::StandardDeviation(Value& result, ValueList& args) {
    CheckNoStatisticArguments(*this, "StandardDeviation", args);
    if (ElementCount() <= 1) {
        result = Value("0");
        return;
    }
    const Value variance = ComputeVariance();
    NumberSquareRoot(result, variance.view());
}
