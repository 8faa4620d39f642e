# The operands of the arithmetic benchmark; arith_bench.cpp makes the very same texts.
MASK = (1 << 64) - 1


def digits(seed, count):
    x = seed & MASK
    out = []
    for i in range(count):
        x = (x * 6364136223846793005 + 1442695040888963407) & MASK
        d = (x >> 33) % 10
        if i == 0 and d == 0:
            d = 7
        out.append(chr(ord("0") + d))
    return "".join(out)


def operand(seed, count, point):
    """A number text of `count` digits with the point after `point` of them (0: none)."""
    s = digits(seed, count)
    return s if point == 0 else s[:point] + "." + s[point:]


# name, DIGITS, operator, left, right
CASES = [
    ("add_d9_integers", 9, "+", operand(1, 7, 0), operand(2, 7, 0)),
    ("add_d9_decimals", 9, "+", operand(3, 9, 4), operand(4, 9, 5)),
    ("mul_d9", 9, "*", operand(5, 9, 4), operand(6, 9, 5)),
]
for n in (100, 1000, 10000):
    CASES.append((f"mul_d{n}", n, "*", operand(10 + n, n, n // 2), operand(20 + n, n, n // 3)))
    CASES.append((f"div_d{n}", n, "/", operand(30 + n, n, n // 2), operand(40 + n, n, n // 3)))
