# The same work in Python: 1,000,000 calls of a method (argument "object") or of a function
# (argument "call") answering twice its argument, summed.
import sys


class Doubler:
    def twice(self, x):
        return x * 2


def twice(x):
    return x * 2


n = 1000000
s = 0
if sys.argv[1:] == ["object"]:
    o = Doubler()
    for i in range(1, n + 1):
        s += o.twice(i)
else:
    for i in range(1, n + 1):
        s += twice(i)
print(s)
