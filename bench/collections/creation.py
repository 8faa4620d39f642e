# The same work in Python: 100,000 instances whose __init__ keeps two coordinates.
class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def sum(self):
        return self.x + self.y


n = 100000
for i in range(1, n + 1):
    p = Point(i, i + 1)
print(p.sum())
