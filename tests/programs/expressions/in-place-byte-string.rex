/* A sum written over a byte string's own text is a plain number, as every sum is: B2X then
   refuses it as it refuses any other "2". */
x = '31'x
x = x + 1
say x
say b2x(x)
