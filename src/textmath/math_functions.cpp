// The MATH functions. Each public function works at the caller's DIGITS plus guard digits and
// rounds once at the end; the inner functions (Pi, Ln, Exp, Atan, ...) answer at the digits in
// force, computing at more themselves, so that they compose without losing the last digit.
#include "textmath/math_functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "values/decimal.h"
#include "values/error_numbers.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

// Digits carried beyond those a result needs: enough for the rounding of a series of some
// hundred terms and for the squarings of the exponential.
constexpr int kGuardDigits = 8;
// Reducing an angle of 1E1000 needs pi to a thousand digits and more; beyond that the cost
// grows without use.
constexpr int64_t kLargestAngleDigits = 1000;

constexpr char kPiText[] =
    "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679";
constexpr char kEText[] =
    "2.7182818284590452353602874713526624977572470936999595749669676277240766303535475945713821785251664274";
constexpr char kPhiText[] = "1.618033988749894848204586834365638117720309180";
constexpr char kGammaText[] =
    "0.5772156649015328606065120900824024310421593359399235988057672348848677267776646709369470632917467495";
constexpr int kPiDecimals = 100, kEDecimals = 100, kPhiDecimals = 45;

// B(n) for even n from 0 to 60, as returned.
constexpr const char* kBernoulliTexts[] = {
    "1",
    "0.16666666666666666666666666666666666666666",
    "-0.0333333333333333333333333333333333333333",
    "0.0238095238095238095238095238095238095238095",
    "-0.0333333333333333333333333333333333333333",
    "0.07575757575757575757575757575757575757575",
    "-0.2531135531135531135531135531135531135531",
    "1.16666666666666666666666666666666666666667",
    "-7.0921568627450980392156862745098039215680",
    "54.9711779448621553884711779448621553884682",
    "-529.124242424242424242424242424242424242394",
    "6192.1231884057971014492753623188405797102",
    "-86580.2531135531135531135531135531135531133",
    "1425517.16666666666666666666666666666666663",
    "-27298231.0678160919540229885057471264367808",
    "601580873.900642368384303868174835916771397",
    "-15116315767.0921568627450980392156862745099",
    "429614643061.166666666666666666666666666663",
    "-13711655205088.3327721590879485616327721592",
    "488332318973593.16666666666666666666666667",
    "-19296579341940068.148632668144863266814486",
    "841693047573682615.00055370985603543743077",
    "-40338071854059455413.0768115942028985507241",
    "2115074863808199160560.14539007092198581555",
    "-120866265222965259346027.311937082525317819",
    "7500866746076964366855720.07575757575757566",
    "-503877810148106891413789303.052201257861627",
    "36528776484818123335110430842.9711779448612",
    "-2849876930245088222626914643291.06781609187",
    "238654274996836276446459819192192.149717509",
    "-21399949257225333665810744765191097.3926738",
};

// The settings of one computation: DIGITS as asked, FUZZ 0 and SCIENTIFIC, all put back on
// leaving. The activation never sees them.
class WorkingPrecision {
  public:
    explicit WorkingPrecision(int64_t digits) : digits_(NumericDigits), fuzz_(NumericFuzz), form_(NumericForm) {
        NumericDigits = static_cast<int>(std::min<int64_t>(digits, std::numeric_limits<int>::max()));
        NumericFuzz = 0;
        NumericForm = 0;
    }
    ~WorkingPrecision() {
        NumericDigits = digits_;
        NumericFuzz = fuzz_;
        NumericForm = form_;
    }
    WorkingPrecision(const WorkingPrecision&) = delete;
    WorkingPrecision& operator=(const WorkingPrecision&) = delete;

  private:
    int digits_, fuzz_, form_;
};

// A number text with the decimal operations as operators, each at the settings in force.
class Num {
  public:
    Num() : text_("0") {}
    Num(const char* text) : text_(text) {}
    explicit Num(std::string_view text) : text_(text) {}
    explicit Num(Value text) : text_(std::move(text)) {}
    static Num Of(int64_t n) { return Num(Int64ToText(n)); }

    std::string_view view() const { return text_.view(); }
    const Value& value() const { return text_; }
    bool IsZero() const { return NumberIsZero(view()); }
    bool IsNegative() const { return NumberIsNegative(view()); }
    Num Abs() const { return Num(NumberAbs(view())); }
    // The power of ten of the first significant digit; far below any real one for zero.
    int64_t Exponent() const {
        const std::string normalized = NormalizedNumberString(view());
        const DecimalNumber d(NumberAbsView(normalized));
        return d.mantissa.empty() ? std::numeric_limits<int32_t>::min() : d.exponent;
    }
    // The digits before the point, 0 for a magnitude below 1.
    int64_t IntegerDigits() const { return std::max<int64_t>(0, Exponent() + 1); }

    friend Num operator+(const Num& a, const Num& b) {
        Num r;
        NumberAdd(r.text_, a.view(), b.view());
        return r;
    }
    friend Num operator-(const Num& a, const Num& b) {
        Num r;
        NumberSubtract(r.text_, a.view(), b.view());
        return r;
    }
    Num operator-() const { return Num("0") - *this; }
    friend Num operator*(const Num& a, const Num& b) {
        Num r;
        NumberMultiply(r.text_, a.view(), b.view());
        return r;
    }
    friend Num operator/(const Num& a, const Num& b) {
        Num r;
        NumberDivide(r.text_, a.view(), b.view());
        return r;
    }
    friend int Compare(const Num& a, const Num& b) { return NumberCompare(a.view(), b.view()); }
    friend bool operator<(const Num& a, const Num& b) { return Compare(a, b) < 0; }
    friend bool operator>(const Num& a, const Num& b) { return Compare(a, b) > 0; }

  private:
    Value text_;
};

// The number rounded to the digits in force.
Num Round(const Num& x) {
    return x + Num("0");
}

// compute() at the digits in force plus `extra` (FUZZ 0, SCIENTIFIC), rounded once to the
// settings in force when it is done.
template <class Compute>
Num Guarded(int64_t extra, Compute compute) {
    Value out;
    {
        const WorkingPrecision work(NumericDigits + extra);
        out = compute().value();
    }
    return Round(Num(out));
}

// sqrt x for x > 0 at the digits in force: Newton's steps from a double's guess, each of which
// doubles the correct digits, so the number of steps is known beforehand.
Num SquareRoot(const Num& x) {
    if (x.IsZero()) return Num("0");
    const int64_t digits = NumericDigits;
    return Guarded(4, [&] {
        int32_t exponent = 0;
        const double mantissa = MantissaToDouble(x.view(), exponent);
        const int32_t half = exponent >= 0 ? exponent / 2 : -((1 - exponent) / 2);
        const double root = std::sqrt(exponent - 2 * half == 1 ? mantissa * 10 : mantissa);
        char text[40];
        const auto written = std::to_chars(text, text + sizeof text, root, std::chars_format::fixed, 15);
        Num guess(Value(std::string(text, written.ptr) + "E" + std::to_string(half)));
        const Num two("2");
        for (int64_t correct = 14; correct < 2 * (digits + 4); correct *= 2) guess = (guess + x / guess) / two;
        return guess;
    });
}

Num Truncated(const Num& x) {
    Value r;
    NumberTrunc(r, x.view(), 0);
    return Num(r);
}

Num Floor(const Num& x) {
    const Num t = Truncated(x);
    return x.IsNegative() && Compare(t, x) != 0 ? t - Num("1") : t;
}

Num Nearest(const Num& x) {
    return Floor(x + Num("0.5"));
}

// Adds the terms that `next` makes from the index (1, 2, ...) until the sum stops changing.
template <class NextTerm>
Num SumSeries(Num sum, NextTerm next) {
    for (int64_t k = 1;; ++k) {
        const Num term = next(k);
        if (term.IsZero()) return sum;
        Num grown = sum + term;
        if (Compare(grown, sum) == 0) return grown;
        sum = std::move(grown);
    }
}

// A constant computed once to the most digits asked so far and rounded for each use.
struct ConstantCache {
    Value text;
    int64_t digits = 0;
};

template <class Compute>
Num Cached(ConstantCache& cache, Compute compute) {
    const int64_t digits = NumericDigits;
    if (cache.digits < digits) {
        {
            const WorkingPrecision work(digits + kGuardDigits);
            cache.text = compute().value();
        }
        cache.digits = digits;
    }
    return Round(Num(cache.text));
}

// atan(1/m) = 1/m - 1/3m^3 + 1/5m^5 - ...
Num ArctanOfInverse(int64_t m) {
    const Num square = Num::Of(m * m);
    Num power = Num("1") / Num::Of(m);
    return SumSeries(power, [&](int64_t k) {
        power = power / square;
        const Num term = power / Num::Of(2 * k + 1);
        return k % 2 ? -term : term;
    });
}

// atanh t = t + t^3/3 + t^5/5 + ...
Num Atanh(const Num& t) {
    const Num square = t * t;
    Num power = t;
    return SumSeries(t, [&](int64_t k) {
        power = power * square;
        return power / Num::Of(2 * k + 1);
    });
}

Num Pi() {
    if (NumericDigits <= kPiDecimals) return Round(Num(kPiText));
    static ConstantCache cache;
    return Cached(cache, [] { return Num("4") * (Num("4") * ArctanOfInverse(5) - ArctanOfInverse(239)); });
}

Num Ln2() {
    static ConstantCache cache;
    return Cached(cache, [] { return Num("2") * Atanh(Num("1") / Num("3")); });
}

Num Ln10() {
    // ln 10 = 3 ln 2 + ln 1.25, and ln 1.25 = 2 atanh(1/9).
    static ConstantCache cache;
    return Cached(cache, [] { return Num("3") * Ln2() + Num("2") * Atanh(Num("1") / Num("9")); });
}

// ln x for x > 0 at the digits in force. Near 1 the series runs on x itself; elsewhere
// x = m' * 2^a * 10^k with m' between 0.75 and 1.5, so that the series always converges by a
// factor of at least 25 a term.
Num Ln(const Num& x) {
    return Guarded(kGuardDigits, [&] {
        const Num one("1");
        if (!(x < Num("0.5")) && x < Num("2")) return Num("2") * Atanh((x - one) / (x + one));
        const int64_t k = x.Exponent();
        const Num m = x / Num(Value("1E" + std::to_string(k)));
        const int a = m < Num("1.5") ? 0 : m < Num("3") ? 1 : m < Num("6") ? 2 : 3;
        const Num reduced = m / Num::Of(int64_t{1} << a);
        Num sum = Num("2") * Atanh((reduced - one) / (reduced + one));
        if (a != 0) sum = sum + Num::Of(a) * Ln2();
        if (k != 0) sum = sum + Num::Of(k) * Ln10();
        return sum;
    });
}

[[noreturn]] void ThrowExponentOverflow(std::string_view x) {
    Value text;
    FormatString(text, "An exponent overflow occurred. The power of e is %.*s.", static_cast<int>(x.size()), x.data());
    throw ExecutorException(kConditionSyntax, kErrorArithmeticOverflow, text);
}

// e^x at the digits in force. For x >= 0, x = k ln 10 + r with r from 0 to ln 10; e^r is the
// series on r / 256, squared eight times, and the power of ten is exact. A negative x gives
// 1 / e^|x|, whose terms do not cancel.
Num Exp(const Num& x) {
    if (x.IsZero()) return Num("1");
    if (x.IntegerDigits() > 18) ThrowExponentOverflow(x.view());
    return Guarded(kGuardDigits + x.IntegerDigits(), [&] {
        const Num a = x.Abs();
        const Num ln10 = Ln10();
        const Num k = Floor(a / ln10);
        const Num r = a - k * ln10;
        const Num h = r / Num("256");
        Num term("1");
        Num sum = SumSeries(Num("1"), [&](int64_t n) {
            term = term * h / Num::Of(n);
            return term;
        });
        for (int i = 0; i < 8; ++i) sum = sum * sum;
        if (!k.IsZero()) sum = sum * Num(Value("1E" + std::string(k.view())));
        return x.IsNegative() ? Num("1") / sum : sum;
    });
}

// atan x at the digits in force: |x| > 1 through pi/2 - atan(1/|x|), then the angle halved
// (tan t/2 = tan t / (1 + sqrt(1 + tan^2 t))) until the argument is at most 0.1.
Num Atan(const Num& x) {
    return Guarded(kGuardDigits, [&] {
        const Num one("1");
        Num a = x.Abs();
        const bool inverted = a > one;
        if (inverted) a = one / a;
        int64_t halvings = 0;
        while (a > Num("0.1")) {
            a = a / (one + SquareRoot(one + a * a));
            ++halvings;
        }
        const Num square = a * a;
        Num power = a;
        Num angle = SumSeries(a, [&](int64_t k) {
            power = power * square;
            const Num term = power / Num::Of(2 * k + 1);
            return k % 2 ? -term : term;
        });
        angle = angle * Num::Of(int64_t{1} << halvings);
        if (inverted) angle = Pi() / Num("2") - angle;
        return x.IsNegative() ? -angle : angle;
    });
}

// sin and cos of a reduced angle (|r| below 1) by their series.
Num SinSeries(const Num& r) {
    const Num square = r * r;
    Num term = r;
    return SumSeries(r, [&](int64_t k) {
        term = -(term * square / Num::Of((2 * k) * (2 * k + 1)));
        return term;
    });
}

Num CosSeries(const Num& r) {
    const Num square = r * r;
    Num term("1");
    return SumSeries(Num("1"), [&](int64_t k) {
        term = -(term * square / Num::Of((2 * k - 1) * (2 * k)));
        return term;
    });
}

[[noreturn]] void ThrowAngleTooLarge(const char* checkerName, std::string_view x) {
    Value text;
    FormatString(text, kMathArgumentTooLargeText, checkerName, std::string(x).c_str());
    throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
}

// x = k * period + r, period = quarters * pi/2, with k the nearest integer (r within half a
// period of 0) or the floor (r from 0 to the period). pi carries enough digits for r to keep
// those in force even when x is large or lies close to a multiple of the period.
struct ReducedAngle {
    Num rest;
    Num multiple;  // k * period
    int quadrant;  // k mod 4, from 0 to 3
};

ReducedAngle ReduceAngle(const Num& x, int quarters, bool nearest, const char* checkerName) {
    const int64_t digits = NumericDigits;
    int64_t extra = x.IntegerDigits();
    if (extra > kLargestAngleDigits) ThrowAngleTooLarge(checkerName, x.view());
    for (int attempt = 0;; ++attempt) {
        const WorkingPrecision work(digits + kGuardDigits + extra);
        const Num period = Pi() * Num::Of(quarters) / Num("2");
        const Num q = x / period;
        const Num k = nearest ? Nearest(q) : Floor(q);
        ReducedAngle reduced{x - k * period, k * period, 0};
        // Leading zeros of the rest were cancelled against k * period: once, take that many
        // more digits of pi.
        const int64_t exponent = reduced.rest.Exponent();
        if (attempt == 0 && !reduced.rest.IsZero() && exponent < -1) {
            extra += -exponent;
            continue;
        }
        Value remainder;
        NumberRemainder(remainder, k.view(), "4");
        reduced.quadrant = static_cast<int>((TextToInt64(remainder.view()) + 4) % 4);
        return reduced;
    }
}

// The exact parity of a whole number text, whatever its notation.
bool IsOddWholeNumber(std::string_view text) {
    const std::string normalized = NormalizedNumberString(text);
    const DecimalNumber d(NumberAbsView(normalized));
    if (d.mantissa.empty() || d.exponent < 0 || d.exponent >= static_cast<int64_t>(d.mantissa.size())) return false;
    return (d.mantissa[static_cast<size_t>(d.exponent)] - '0') % 2 == 1;
}

Value HeldConstant(const char* text, int decimals, Num (*beyond)()) {
    if (NumericDigits <= decimals) return Round(Num(text)).value();
    return Guarded(kGuardDigits, beyond).value();
}

// Where |x| is above 1 (compared at DIGITS + 3 under the caller's FUZZ), or exactly 1.
int CompareWithOne(std::string_view x) {
    const ScopedNumericDigits digits(NumericDigits + 3);
    return NumberCompare(NumberAbs(x).view(), "1");
}

// sqrt(1 - x^2), with 1 - x^2 taken as (1 - x)(1 + x) so that nothing cancels near |x| = 1.
Num Cofactor(const Num& x) {
    const Num one("1");
    return SquareRoot((one - x) * (one + x));
}

}  // namespace

Value MathPi() {
    return HeldConstant(kPiText, kPiDecimals, Pi);
}

Value MathE() {
    return HeldConstant(kEText, kEDecimals, [] { return Exp(Num("1")); });
}

Value MathPhi() {
    return HeldConstant(kPhiText, kPhiDecimals, [] { return (Num("1") + SquareRoot(Num("5"))) / Num("2"); });
}

Value MathGamma() {
    return Round(Num(kGammaText)).value();
}

Value MathSine(std::string_view x) {
    return Guarded(kGuardDigits, [&] {
               const ReducedAngle a = ReduceAngle(Num(x), 1, true, "MathClassInstance^Sine");
               const Num s = a.quadrant % 2 ? CosSeries(a.rest) : SinSeries(a.rest);
               return a.quadrant >= 2 ? -s : s;
           })
        .value();
}

Value MathCosine(std::string_view x) {
    return Guarded(kGuardDigits, [&] {
               const ReducedAngle a = ReduceAngle(Num(x), 1, true, "MathClassInstance^Cosine");
               const Num c = a.quadrant % 2 ? SinSeries(a.rest) : CosSeries(a.rest);
               return a.quadrant == 1 || a.quadrant == 2 ? -c : c;
           })
        .value();
}

Value MathTangent(std::string_view x) {
    Value multiple;
    bool odd = false, infinite = false;
    const Num tangent = Guarded(kGuardDigits, [&] {
        const ReducedAngle a = ReduceAngle(Num(x), 1, true, "MathClassInstance^Tangent");
        const Num s = SinSeries(a.rest), c = CosSeries(a.rest);
        odd = a.quadrant % 2 != 0;
        multiple = a.multiple.value();
        infinite = odd && s.IsZero();
        return infinite ? Num("0") : odd ? -(c / s) : s / c;
    });
    // At an odd multiple of pi/2, as far as the caller's DIGITS tell.
    if (infinite || (odd && NumberCompare(x, multiple.view()) == 0)) return Value(kMathUndefined);
    return tangent.value();
}

Value MathArcTangent(std::string_view x) {
    return Guarded(kGuardDigits, [&] { return Atan(Num(x)); }).value();
}

Value MathArcSine(std::string_view x) {
    const int order = CompareWithOne(x);
    if (order > 0) return Value(kMathUndefined);
    return Guarded(kGuardDigits, [&] {
               const Num v(x);
               if (order != 0) return Atan(v / Cofactor(v));
               const Num half = Pi() / Num("2");
               return v.IsNegative() ? -half : half;
           })
        .value();
}

Value MathArcCosine(std::string_view x) {
    const int order = CompareWithOne(x);
    if (order > 0) return Value(kMathUndefined);
    return Guarded(kGuardDigits, [&] {
               const Num v(x);
               if (order == 0) return v.IsNegative() ? Pi() : Num("0");
               if (v.IsZero()) return Pi() / Num("2");
               const Num a = Atan(Cofactor(v) / v.Abs());
               return v.IsNegative() ? Pi() - a : a;
           })
        .value();
}

Value MathDegreesToRadians(std::string_view x) {
    const Num v(x);
    if (v.IntegerDigits() > kLargestAngleDigits) ThrowAngleTooLarge("MathClassInstance^ConvertDegreesToRadians", x);
    // The remainder is exact when the digits cover the whole of x.
    const Num degrees = Guarded(kGuardDigits + v.IntegerDigits(), [&] {
        if (!v.IsNegative() && !(v > Num("360"))) return v;
        Value remainder;
        NumberRemainder(remainder, v.view(), "360");
        const Num r(remainder);
        if (r.IsNegative()) return r + Num("360");
        return r.IsZero() && !v.IsNegative() ? Num("360") : r;
    });
    return Guarded(kGuardDigits, [&] { return degrees * Pi() / Num("180"); }).value();
}

Value MathRadiansToDegrees(std::string_view x) {
    const Num v(x);
    // 2 pi itself, as far as the caller's DIGITS tell, stays.
    const bool within = !v.IsNegative() && !(v > Num("2") * Num(kPiText));
    return Guarded(kGuardDigits, [&] {
               const Num radians = within ? v : ReduceAngle(v, 4, false, "MathClassInstance^ConvertRadiansToDegrees").rest;
               return radians * Num("180") / Pi();
           })
        .value();
}

Value MathNaturalLogarithm(std::string_view x) {
    return Guarded(kGuardDigits, [&] { return Ln(Num(x)); }).value();
}

Value MathNaturalPower(std::string_view x) {
    return Guarded(kGuardDigits, [&] { return Exp(Num(x)); }).value();
}

Value MathPower(std::string_view x, std::string_view y) {
    const Num base(x), exponent(y);
    if (base.IsZero() && exponent.IsZero()) throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, kMathBothZeroText);
    if (base.IsNegative()) {
        if (!IsWholeNumber(y)) {
            Value text;
            FormatString(text, kMathNegativeBaseText, std::string(x).c_str(), std::string(y).c_str());
            throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
        }
        const Value magnitude = MathPower(base.Abs().view(), y);
        return IsOddWholeNumber(y) ? (-Num(magnitude)).value() : magnitude;
    }
    if (base.IsZero()) return exponent.IsNegative() ? Value(kMathUndefined) : Value("0");
    if (IsWholeNumber(y) && exponent.IntegerDigits() <= 9) {
        return Guarded(kGuardDigits, [&] {
                   Value power;
                   NumberPower(power, x, Truncated(exponent).view());
                   return Num(power);
               })
            .value();
    }
    return Guarded(kGuardDigits, [&] {
               // The exponential magnifies the error of y ln x by the integer digits of the
               // product: the logarithm carries that many more.
               const Num v = exponent * Ln(base);
               if (v.IntegerDigits() == 0) return Exp(v);
               return Guarded(v.IntegerDigits(), [&] { return Exp(exponent * Ln(base)); });
           })
        .value();
}

namespace {

// B(2k) for k = 1 to 15 as exact fractions, for Stirling's series.
constexpr const char* kStirlingBernoulli[][2] = {
    {"1", "6"},           {"-1", "30"},           {"1", "42"},      {"-1", "30"},
    {"5", "66"},          {"-691", "2730"},       {"7", "6"},       {"-3617", "510"},
    {"43867", "798"},     {"-174611", "330"},     {"854513", "138"}, {"-236364091", "2730"},
    {"8553103", "6"},     {"-23749461029", "870"}, {"8615841276005", "14322"},
};

// ln n! = (n + 1/2) ln n - n + ln(2 pi)/2 + the sum of B(2k) / (2k (2k - 1) n^(2k - 1)), to as
// many more digits than those in force as the exponential of it needs; false when fifteen terms
// of the series do not reach them (n too small for so many digits).
bool StirlingLogFactorial(int64_t n, Num& logarithm) {
    const WorkingPrecision work(NumericDigits + 2 * kGuardDigits + 20);
    const Num count = Num::Of(n);
    Num sum = (count + Num("0.5")) * Ln(count) - count + Ln(Num("2") * Pi()) / Num("2");
    const Num square = count * count;
    Num power = count;
    for (int64_t k = 1; k <= 15; ++k) {
        const char* const* b = kStirlingBernoulli[k - 1];
        const Num term = Num(b[0]) / (Num(b[1]) * Num::Of(2 * k * (2 * k - 1)) * power);
        const Num grown = sum + term;
        if (Compare(grown, sum) == 0) {
            logarithm = grown;
            return true;
        }
        sum = grown;
        power = power * square;
    }
    return false;
}

}  // namespace

Value MathFactorial(int64_t n) {
    uint64_t exact = 1;
    if (n <= 20) {
        for (int64_t i = 2; i <= n; ++i) exact *= static_cast<uint64_t>(i);
        return Value(std::to_string(exact));
    }
    // The product has a term for every number up to n; past a hundred thousand the asymptotic
    // series is far quicker and, where it reaches the digits, as exact.
    Num logarithm;
    if (n > 100000 && StirlingLogFactorial(n, logarithm))
        return Guarded(kGuardDigits, [&] { return Exp(logarithm); }).value();
    // One rounding at the end: the products carry as many more digits as n has, so the
    // roundings along the way stay below the last digit.
    return Guarded(kGuardDigits + static_cast<int64_t>(std::to_string(n).size()), [&] {
               Num product("2432902008176640000");
               for (int64_t i = 21; i <= n; ++i) product = product * Num::Of(i);
               return product;
           })
        .value();
}

Value MathBernoulliNumber(int n) {
    if (n < 0 || n > 60) throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, "Argument value exceeds limit: 60");
    if (n % 2 != 0) {
        Value text;
        FormatString(text, kMathBernoulliOddText, static_cast<unsigned>(n));
        RaiseConditionInCurrentActivation(kConditionSyntax, kErrorIncorrectCall, text);
        --n;
    }
    return Value(kBernoulliTexts[n / 2]);
}
