/* ABS, DIGITS, FORM, FUZZ, FORMAT, MAX, MIN, SIGN, TRUNC and SQUAREROOT */
say abs(' - 3') abs('12.50') abs('-5.0') abs('-123456789012')
say digits() fuzz() form()
numeric digits 20
numeric fuzz 2
numeric form engineering
say digits() fuzz() form()
numeric digits
numeric fuzz 0
numeric form scientific
say max(3, '12', 7.5) min(3, 7, 5) max('+05', 3) min('1E2', 300) max(' 3 ', 2) min(-1, -1.5, 0)
say max(12345678901, 1)
say format(3, , 2) '['format('1.73', 4, 0)']' format('12345.73', , , 2, 2) format(' 12.30 ')
say sign(-3) sign('-0.0') sign(' 0.01')
say trunc(12.789) trunc(12.789, 2) trunc(3, 2) trunc(-1.5)
say squareroot(16) squareroot(2) squareroot(0)
numeric digits 20
say squareroot(2) max(12345678901, 1)
exit 0
