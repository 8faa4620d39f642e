#!/usr/bin/env python3
"""The MATH rows of bench/textmath/run in Python's decimal module: microseconds per call.

Usage: math_peer.py DIGITS. The module has ln, exp and power of its own (in C); sine, cosine and
arc tangent are the series recipes of its documentation (in Python), so those rows compare
less like with like.
"""
import decimal
import sys
import timeit
from decimal import Decimal as D


def pi():
    decimal.getcontext().prec += 2
    three = D(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    decimal.getcontext().prec -= 2
    return +s


def alternating(x, odd):
    """The series of sine (odd) or cosine of the documentation's recipes."""
    decimal.getcontext().prec += 2
    x = x % (2 * pi())
    first = x if odd else D(1)
    i, lasts, s, fact, num, sign = (1 if odd else 0), 0, first, 1, first, 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    decimal.getcontext().prec -= 2
    return +s


def atan(x):
    decimal.getcontext().prec += 2
    s, lasts, power, k = x, 0, x, 1
    while s != lasts:
        lasts = s
        power *= -x * x
        s += power / (2 * k + 1)
        k += 1
    decimal.getcontext().prec -= 2
    return +s


CASES = [
    ("SIN(1)", lambda: alternating(D(1), True)),
    ("COS(1E6)", lambda: alternating(D("1E6"), False)),
    ("ARCTAN(0.5)", lambda: atan(D("0.5"))),
    ("NATURALLOGARITHM(3)", lambda: D(3).ln()),
    ("NATURALPOWER(-20)", lambda: D(-20).exp()),
    ("POWER(2,0.5)", lambda: D(2) ** D("0.5")),
]


def main():
    decimal.getcontext().prec = int(sys.argv[1])
    for name, call in CASES:
        timer = timeit.Timer(call)
        number, _ = timer.autorange()
        best = min(timer.repeat(repeat=5, number=number)) / number
        print(f"{name} {best * 1e6:.2f}")


if __name__ == "__main__":
    main()
