/* A quote inside a hexadecimal or binary literal is an invalid digit (error 15), not the end
   of the digits. */
say c2x('ab cd'x) c2x('0101 1111'b)
signal on syntax name hex
say c2x('ab''cd'x)
hex:
say 'hex:' rc errortext(rc) '-' condition('D')
signal on syntax name bits
say c2x('0101''1'b)
bits:
say 'binary:' rc errortext(rc) '-' condition('D')
