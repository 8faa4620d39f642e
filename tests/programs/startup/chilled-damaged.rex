/* The case's program: a chilled copy of chilled-plain.txt with one byte appended. */
