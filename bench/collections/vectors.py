# The same work on Python lists: 100,000 new lists, each given one element read back and summed.
n = 100000
s = 0
for i in range(1, n + 1):
    v = []
    v.append(i)
    s += v[0]
print(n, s)
