# The same work on a Python dict and set.
n = 1000000
m = {}
for i in range(1, n + 1):
    m["k%d" % i] = i
s = 0
for i in range(1, n + 1):
    s += m["k%d" % i]
t = set()
for i in range(1, n + 1):
    t.add("k%d" % i)
c = 0
for i in range(1, n + 1):
    c += ("k%d" % (i * 2)) in t
print(len(m), s, len(t), c)
