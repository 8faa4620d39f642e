/* An interpreted text with an unmatched quote fails with error 35. */
interpret 'say "open'
