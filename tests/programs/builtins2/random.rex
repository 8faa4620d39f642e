/* RANDOM's generator: the exact sequence of a seed, and its range rules */
say random(1, 6, 42) random(1, 6, 42) random(1, 6) random(1, 6) random(1, 6)
say random(, , 12345) random() random()
say random(0, 50000, 7) random(0, 50000)
say random(7, 3) random(5, 5) random(0, 100000, 1)
r = random(10)
say r >= 0 & r <= 10 & datatype(r, 'W')
exit 0
