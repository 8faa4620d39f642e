// Products and quotients of long digit strings on limbs of nine decimal digits.
//
// The digit-by-digit algorithms cost a string addition or subtraction per digit, which is
// quadratic in the digits with a large constant. Here a digit string becomes a vector of
// base-10^9 limbs (least significant first), the work is done on machine words, and the
// result is turned back into digits. The results are exactly those of the plain algorithms.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "values/decimal_internal.h"

namespace {

using Limbs = std::vector<uint32_t>;
constexpr uint32_t kBase = 1000000000;
constexpr size_t kLimbDigits = 9;
using u128 = unsigned __int128;

uint32_t ReadChunk(const char* p, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + static_cast<uint32_t>(p[i] - '0');
    return v;
}

Limbs FromDigits(std::string_view digits) {
    Limbs out((digits.size() + kLimbDigits - 1) / kLimbDigits);
    size_t end = digits.size();
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t start = end >= kLimbDigits ? end - kLimbDigits : 0;
        out[i] = ReadChunk(digits.data() + start, end - start);
        end = start;
    }
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
}

std::string ToDigits(const Limbs& limbs) {
    size_t top = limbs.size();
    while (top > 0 && limbs[top - 1] == 0) --top;
    if (top == 0) return "0";
    std::string out = std::to_string(limbs[top - 1]);
    const size_t head = out.size();
    out.resize(head + (top - 1) * kLimbDigits);
    static const char kPairs[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "505152535455565758596061626364656667686970717273747576777879808182838485868788899091929394959697989"
        "9";
    char* p = out.data() + head;
    for (size_t i = top - 1; i > 0; --i) {
        uint32_t v = limbs[i - 1];
        for (size_t k = kLimbDigits - 1; k > 0; k -= 2) {
            const uint32_t pair = v % 100;
            v /= 100;
            p[k] = kPairs[2 * pair + 1];
            p[k - 1] = kPairs[2 * pair];
        }
        p[0] = static_cast<char>('0' + v);
        p += kLimbDigits;
    }
    return out;
}

std::string U128ToDigits(u128 v) {
    if (v == 0) return "0";
    char buffer[48];
    size_t n = sizeof buffer;
    while (v != 0) {
        buffer[--n] = static_cast<char>('0' + static_cast<unsigned>(v % 10));
        v /= 10;
    }
    return std::string(buffer + n, sizeof buffer - n);
}

u128 ReadU128(std::string_view digits) {
    u128 v = 0;
    for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
    return v;
}

// Schoolbook product into out[0 .. na + nb), which must be zero on entry. The column sums are
// kept in 64 bits and carried only every few rows: each product is below 10^18, so sixteen of
// them and a carried limb still fit.
void MultiplyBasecase(const uint32_t* a, size_t na, const uint32_t* b, size_t nb, uint64_t* out) {
    constexpr size_t kRowsPerCarry = 16;
    for (size_t i = 0; i < na; ++i) {
        const uint64_t ai = a[i];
        uint64_t* row = out + i;
        for (size_t j = 0; j < nb; ++j) row[j] += ai * b[j];
        if ((i + 1) % kRowsPerCarry == 0 || i + 1 == na) {
            uint64_t carry = 0;
            for (size_t k = 0; k < na + nb; ++k) {
                const uint64_t v = out[k] + carry;
                out[k] = v % kBase;
                carry = v / kBase;
            }
        }
    }
}

void AddInto(Limbs& target, size_t offset, const Limbs& value) {
    if (target.size() < offset + value.size() + 1) target.resize(offset + value.size() + 1, 0);
    uint32_t carry = 0;
    size_t k = 0;
    for (; k < value.size(); ++k) {
        uint32_t v = target[offset + k] + value[k] + carry;
        carry = v >= kBase;
        target[offset + k] = carry ? v - kBase : v;
    }
    for (size_t p = offset + k; carry; ++p) {
        if (p == target.size()) target.push_back(0);
        uint32_t v = target[p] + carry;
        carry = v >= kBase;
        target[p] = carry ? v - kBase : v;
    }
}

// a - b with a >= b, in place.
void SubtractFrom(Limbs& a, const Limbs& b) {
    int32_t borrow = 0;
    size_t k = 0;
    for (; k < b.size(); ++k) {
        int64_t v = static_cast<int64_t>(a[k]) - b[k] - borrow;
        borrow = v < 0;
        a[k] = static_cast<uint32_t>(borrow ? v + kBase : v);
    }
    for (; borrow && k < a.size(); ++k) {
        int64_t v = static_cast<int64_t>(a[k]) - borrow;
        borrow = v < 0;
        a[k] = static_cast<uint32_t>(borrow ? v + kBase : v);
    }
}

void Trim(Limbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

Limbs LimbMultiply(const Limbs& a, const Limbs& b);

Limbs MultiplyBasecase(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    std::vector<uint64_t> wide(a.size() + b.size(), 0);
    MultiplyBasecase(a.data(), a.size(), b.data(), b.size(), wide.data());
    Limbs out(wide.begin(), wide.end());
    Trim(out);
    return out;
}

// Karatsuba for long operands: three half-size products in place of four.
constexpr size_t kKaratsubaThreshold = 40;

Limbs LimbMultiply(const Limbs& a, const Limbs& b) {
    const size_t n = std::max(a.size(), b.size());
    if (std::min(a.size(), b.size()) < kKaratsubaThreshold) return MultiplyBasecase(a, b);
    const size_t half = n / 2;
    auto low = [&](const Limbs& x) {
        Limbs r(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(std::min(half, x.size())));
        Trim(r);
        return r;
    };
    auto high = [&](const Limbs& x) {
        if (x.size() <= half) return Limbs{};
        return Limbs(x.begin() + static_cast<std::ptrdiff_t>(half), x.end());
    };
    const Limbs a0 = low(a), a1 = high(a), b0 = low(b), b1 = high(b);
    Limbs z0 = LimbMultiply(a0, b0);
    Limbs z2 = LimbMultiply(a1, b1);
    Limbs sa = a0, sb = b0;
    AddInto(sa, 0, a1);
    AddInto(sb, 0, b1);
    Trim(sa);
    Trim(sb);
    Limbs z1 = LimbMultiply(sa, sb);
    SubtractFrom(z1, z0);
    SubtractFrom(z1, z2);
    Trim(z1);
    Limbs out(a.size() + b.size() + 1, 0);
    AddInto(out, 0, z0);
    AddInto(out, half, z1);
    AddInto(out, 2 * half, z2);
    Trim(out);
    return out;
}

// Long division of u by v (Knuth's algorithm D in base 10^9). Returns the quotient and tells
// whether the remainder is zero.
Limbs LimbDivide(Limbs u, Limbs v, bool& exact) {
    Trim(u);
    Trim(v);
    const size_t n = v.size();
    if (u.size() < n) {
        exact = u.empty();
        return {};
    }
    if (n == 1) {
        Limbs q(u.size());
        uint64_t r = 0;
        for (size_t i = u.size(); i > 0; --i) {
            const uint64_t cur = r * kBase + u[i - 1];
            q[i - 1] = static_cast<uint32_t>(cur / v[0]);
            r = cur % v[0];
        }
        exact = r == 0;
        Trim(q);
        return q;
    }
    const uint64_t d = kBase / (static_cast<uint64_t>(v[n - 1]) + 1);
    auto scale = [d](Limbs& x) {
        uint64_t carry = 0;
        for (auto& limb : x) {
            const uint64_t t = limb * d + carry;
            limb = static_cast<uint32_t>(t % kBase);
            carry = t / kBase;
        }
        x.push_back(static_cast<uint32_t>(carry));
    };
    scale(u);
    scale(v);
    Trim(v);
    const size_t m = u.size() - n - 1;
    Limbs q(m + 1, 0);
    const uint64_t vTop = v[n - 1], vNext = v[n - 2];
    for (size_t j = m + 1; j > 0;) {
        --j;
        const uint64_t numerator = static_cast<uint64_t>(u[j + n]) * kBase + u[j + n - 1];
        uint64_t qhat = numerator / vTop;
        uint64_t rhat = numerator % vTop;
        while (qhat >= kBase || qhat * vNext > rhat * kBase + u[j + n - 2]) {
            --qhat;
            rhat += vTop;
            if (rhat >= kBase) break;
        }
        // Each product splits into a low and a high limb on its own, so the splits do not wait
        // on one another; only the small borrow (0, 1 or 2) runs from limb to limb.
        int64_t borrow = 0;
        int64_t high = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t p = qhat * v[i];
            const uint64_t pHigh = p / kBase;
            const int64_t pLow = static_cast<int64_t>(p - pHigh * kBase);
            int64_t t = static_cast<int64_t>(u[i + j]) - pLow - high - borrow;
            borrow = (t < 0) + (t < -static_cast<int64_t>(kBase));
            t += borrow * static_cast<int64_t>(kBase);
            u[i + j] = static_cast<uint32_t>(t);
            high = static_cast<int64_t>(pHigh);
        }
        int64_t t = static_cast<int64_t>(u[j + n]) - high - borrow;
        if (t < 0) {
            u[j + n] = static_cast<uint32_t>(t + kBase);
            --qhat;
            uint32_t c = 0;
            for (size_t i = 0; i < n; ++i) {
                uint32_t s = u[i + j] + v[i] + c;
                c = s >= kBase;
                u[i + j] = c ? s - kBase : s;
            }
            u[j + n] = static_cast<uint32_t>((u[j + n] + c) % kBase);
        } else {
            u[j + n] = static_cast<uint32_t>(t);
        }
        q[j] = static_cast<uint32_t>(qhat);
    }
    exact =
        std::all_of(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(n), [](uint32_t x) { return x == 0; });
    Trim(q);
    return q;
}

}  // namespace

namespace decimal_detail {

std::string MultiplyDigitsFast(std::string_view a, std::string_view b) {
    if (a.size() <= 19 && b.size() <= 19) return U128ToDigits(ReadU128(a) * ReadU128(b));
    return ToDigits(LimbMultiply(FromDigits(a), FromDigits(b)));
}

std::string DivideDigitsFast(std::string_view a, std::string_view b, bool& exact) {
    if (a.size() <= 38 && b.size() <= 19) {
        const u128 u = ReadU128(a);
        const u128 v = ReadU128(b);
        exact = u % v == 0;
        return U128ToDigits(u / v);
    }
    return ToDigits(LimbDivide(FromDigits(a), FromDigits(b), exact));
}

}  // namespace decimal_detail
