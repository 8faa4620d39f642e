/* The case's program: it runs the chilled copy of chilled-plain.txt that the .chill file makes. */
