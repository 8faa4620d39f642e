# Writes a fixed 1 MB text of lines of random lowercase words with an occasional "needle", "cat"
# or "dog": the subject of the pattern workload.
import random
import sys

random.seed(34)
letters = "abcdefghijklmnopqrstuvwxyz"
out = []
size = 0
while size < 1 << 20:
    words = []
    for _ in range(random.randint(4, 12)):
        roll = random.random()
        if roll < 0.01:
            words.append("needle")
        elif roll < 0.012:
            words.append(random.choice(["cat", "dog"]))
        else:
            words.append("".join(random.choice(letters) for _ in range(random.randint(2, 9))))
    line = " ".join(words) + "\n"
    out.append(line)
    size += len(line)
with open(sys.argv[1], "w") as f:
    f.write("".join(out)[: 1 << 20])
