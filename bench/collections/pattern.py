# The same work with Python's re: the matches of a pattern in a file, counted as re.finditer
# reports them.
import re
import sys

with open(sys.argv[1], encoding="latin-1") as f:
    text = f.read()
print(sum(1 for _ in re.finditer(sys.argv[2], text)))
