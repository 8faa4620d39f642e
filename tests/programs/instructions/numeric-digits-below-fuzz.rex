/* DIGITS must stay above FUZZ */
numeric fuzz 3
say fuzz()
numeric digits 3
say 'never reached'
