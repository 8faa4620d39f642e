#!/usr/bin/env python3
"""Times Python's decimal module on the benchmark's operands and prints it beside zav's figures.

Usage: compare.py ZAV_JSON  (the --benchmark_format=json output of arith_bench)
"""
import decimal
import json
import os
import sys
import timeit

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from operands import CASES  # noqa: E402


def python_ns(digits, op, left, right):
    context = decimal.Context(prec=digits)
    decimal.setcontext(context)
    a, b = decimal.Decimal(left), decimal.Decimal(right)
    code = {"+": "a + b", "*": "a * b", "/": "a / b"}[op]
    timer = timeit.Timer(code, globals={"a": a, "b": b})
    number, _ = timer.autorange()
    best = min(timer.repeat(repeat=5, number=number)) / number
    return best * 1e9


def main():
    with open(sys.argv[1]) as f:
        report = json.load(f)
    zav = {b["name"]: b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
           for b in report["benchmarks"]}
    print(f"{'operation':<18}{'zav ns':>14}{'python ns':>14}{'zav/python':>12}")
    for name, digits, op, left, right in CASES:
        if name not in zav:
            continue
        p = python_ns(digits, op, left, right)
        print(f"{name:<18}{zav[name]:>14.1f}{p:>14.1f}{zav[name] / p:>12.2f}")


if __name__ == "__main__":
    main()
