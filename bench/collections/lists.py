# The same work on a Python list: 1,000,000 appends, then 1,000,000 reads by index summed.
n = 1000000
v = []
for i in range(1, n + 1):
    v.append(i)
s = 0
for i in range(1, n + 1):
    s += v[i - 1]
print(len(v), s)
