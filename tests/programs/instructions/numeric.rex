/* NUMERIC DIGITS, FUZZ and FORM */
say digits() fuzz() form()
numeric digits 5
say 2 / 3
numeric digits
say digits()
say 1.0000001 = 1
numeric fuzz 2
say fuzz() (1.0000001 = 1)
numeric fuzz
say fuzz()
numeric form engineering
say 1.2e10 * 1
numeric form scientific
say 1.2e10 * 1
numeric form value 'Engineering'
say form()
numeric form
say form()
numeric digits 12
say 1.2e10 * 1
