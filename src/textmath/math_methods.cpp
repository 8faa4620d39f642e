// The rows of the MATH method table and the way a row is run.
#include "textmath/math_methods.h"

#include <iterator>

#include "textmath/math_functions.h"

namespace {

// The first field is the argument's position counted from 1, while the bodies index args from 0,
// so spec 1 describes args[0].
constexpr ArgumentSpec kNumberSpecs[] = {{1, kArgNumber, kRequired}};
constexpr ArgumentSpec kPositiveNumberSpecs[] = {{1, kArgPositiveNumber, kRequired}};
constexpr ArgumentSpec kCountSpecs[] = {{1, kArgNonNegativeWholeNumber, kRequired}};
// The last field caps n at 60, the highest number MathBernoulliNumber answers for. An odd n passes
// this check and is refused inside that function.
constexpr ArgumentSpec kBernoulliSpecs[] = {{1, kArgNonNegativeWholeNumber, kRequired, nullptr, 60}};
constexpr ArgumentSpec kPowerSpecs[] = {{1, kArgNumber, kRequired}, {2, kArgNumber, kRequired}};

// The function is a template argument, so each use yields a plain function whose address fits a
// row's body pointer. It reads args[0] without a size test, relying on the check InvokeMathMethod
// makes first.
template <Value (*Function)(std::string_view)>
Value OfNumber(const ValueList& args) {
    return Function(args[0].view());
}

template <Value (*Function)()>
Value Constant(const ValueList&) {
    return Function();
}

// It answers the same "" as a row without a body, but having a body means its argument list is
// still checked, and any argument refused.
Value Initialize(const ValueList&) {
    return Value("");
}
// kPowerSpecs requires both arguments, so args[1] exists. Faults that depend on the two values
// together, such as both being 0, are left to MathPower.
Value Power(const ValueList& args) {
    return MathPower(args[0].view(), args[1].view());
}
// kCountSpecs has already refused negative and fractional numbers, which keeps the n >= 0 that
// MathFactorial needs.
Value Factorial(const ValueList& args) {
    return MathFactorial(WholeNumberArgument(args[0]));
}
Value BernoulliNumber(const ValueList& args) {
    return MathBernoulliNumber(WholeNumberArgument(args[0]));
}

using Body = Value (*)(const ValueList&);

// N is deduced from the array, so the stored count always agrees with the specs. The row keeps
// only a pointer to them, so the array must have static storage, as those at the top of the file
// do.
template <size_t N>
constexpr MathMethod Row(const char* name, const char* checkerName, const ArgumentSpec (&specs)[N], Body body) {
    return {name, checkerName, specs, static_cast<int>(N), body};
}
// No specs and a count of 0 still go through CheckArgumentList, because the row has a body.
constexpr MathMethod Row(const char* name, const char* checkerName, Body body) {
    return {name, checkerName, nullptr, 0, body};
}
// The null body makes InvokeMathMethod return before it reads checkerName or specs, so both can be
// null here.
constexpr MathMethod NameOnly(const char* name) {
    return {name, nullptr, nullptr, 0, nullptr};
}

// Names must be upper-case and unique, since the lookup compares exactly and takes the first hit.
// A short form with a body is a row of its own that repeats the long form's checker name, so a bad
// argument to ARCCOS is reported under ArcCosine.
const MathMethod kMathMethods[] = {
    Row("INITIALIZE", "MathClassInstance^Initialize", Initialize),
    Row("ARCCOSINE", "MathClassInstance^ArcCosine", kNumberSpecs, OfNumber<MathArcCosine>),
    Row("ARCSINE", "MathClassInstance^ArcSine", kNumberSpecs, OfNumber<MathArcSine>),
    Row("ARCTANGENT", "MathClassInstance^ArcTangent", kNumberSpecs, OfNumber<MathArcTangent>),
    Row("BERNOULLINUMBER", "MathClassInstance^BernoulliNumber", kBernoulliSpecs, BernoulliNumber),
    Row("CONVERTDEGREESTORADIANS", "MathClassInstance^ConvertDegreesToRadians", kNumberSpecs, OfNumber<MathDegreesToRadians>),
    Row("CONVERTRADIANSTODEGREES", "MathClassInstance^ConvertRadiansToDegrees", kNumberSpecs, OfNumber<MathRadiansToDegrees>),
    Row("COSINE", "MathClassInstance^Cosine", kNumberSpecs, OfNumber<MathCosine>),
    Row("E", "MathClassInstance^E", Constant<MathE>),
    Row("FACTORIAL", "MathClassInstance^Factorial", kCountSpecs, Factorial),
    Row("GAMMA", "MathClassInstance^Gamma", Constant<MathGamma>),
    Row("NATURALLOGARITHM", "MathClassInstance^NaturalLogarithm", kPositiveNumberSpecs, OfNumber<MathNaturalLogarithm>),
    Row("NATURALPOWER", "MathClassInstance^NaturalPower", kNumberSpecs, OfNumber<MathNaturalPower>),
    Row("PHI", "MathClassInstance^Phi", Constant<MathPhi>),
    Row("PI", "MathClassInstance^Pi", Constant<MathPi>),
    Row("POWER", "MathClassInstance^Power", kPowerSpecs, Power),
    Row("SINE", "MathClassInstance^Sine", kNumberSpecs, OfNumber<MathSine>),
    Row("TANGENT", "MathClassInstance^Tangent", kNumberSpecs, OfNumber<MathTangent>),
    Row("ARCCOS", "MathClassInstance^ArcCosine", kNumberSpecs, OfNumber<MathArcCosine>),
    Row("ARCSIN", "MathClassInstance^ArcSine", kNumberSpecs, OfNumber<MathArcSine>),
    Row("ARCTAN", "MathClassInstance^ArcTangent", kNumberSpecs, OfNumber<MathArcTangent>),
    Row("COS", "MathClassInstance^Cosine", kNumberSpecs, OfNumber<MathCosine>),
    Row("SIN", "MathClassInstance^Sine", kNumberSpecs, OfNumber<MathSine>),
    Row("TAN", "MathClassInstance^Tangent", kNumberSpecs, OfNumber<MathTangent>),
    NameOnly("ARCCOSECANT"),
    NameOnly("ARCCOTANGENT"),
    NameOnly("ARCSECANT"),
    NameOnly("COSECANT"),
    NameOnly("COTANGENT"),
    NameOnly("HYPERBOLICCOSECANT"),
    NameOnly("HYPERBOLICCOSINE"),
    NameOnly("HYPERBOLICCOTANGENT"),
    NameOnly("HYPERBOLICSECANT"),
    NameOnly("HYPERBOLICSINE"),
    NameOnly("HYPERBOLICTANGENT"),
    NameOnly("INVERSEFACTORIAL"),
    NameOnly("INVERSEHYPERBOLICCOSECANT"),
    NameOnly("INVERSEHYPERBOLICCOSINE"),
    NameOnly("INVERSEHYPERBOLICCOTANGENT"),
    NameOnly("INVERSEHYPERBOLICSECANT"),
    NameOnly("INVERSEHYPERBOLICSINE"),
    NameOnly("INVERSEHYPERBOLICTANGENT"),
    NameOnly("SECANT"),
    NameOnly("ARCCOT"),
    NameOnly("ARCCSC"),
    NameOnly("ARCSEC"),
    NameOnly("COSH"),
    NameOnly("COT"),
    NameOnly("COTH"),
    NameOnly("CSC"),
    NameOnly("CSCH"),
    NameOnly("LN"),
    NameOnly("SEC"),
    NameOnly("SECH"),
    NameOnly("SINH"),
    NameOnly("TANH"),
};

}  // namespace

// The pointer refers to the static table, so the caller may keep it but must not free it.
const MathMethod* MathMethodTable(size_t& count) {
    count = std::size(kMathMethods);
    return kMathMethods;
}

// A linear scan with exact comparison: "COS" finds its row, "cos" finds nothing. The row returned
// lives as long as the table.
const MathMethod* FindMathMethod(std::string_view upperName) {
    for (const MathMethod& method : kMathMethods)
        if (upperName == method.name) return &method;
    return nullptr;
}

void InvokeMathMethod(const MathMethod& method, Value& result, const ValueList& args) {
    // Arguments to a name without a body are not looked at, whatever their number.
    if (!method.body) {
        result = Value("");
        return;
    }
    // This must run before the body, which indexes args and converts numbers without testing them
    // again.
    CheckArgumentList(Value(method.checkerName), method.specs, method.specCount, args);
    result = method.body(args);
}
