/* DO loops over whole numbers step and end exactly, up or down, and past DIGITS as the
   arithmetic does; a fractional BY and a body that moves the variable go the general way. */
s = ''; do i = 5 to 1 by -2; s = s i; end; say s
s = ''; do i = -3 to -1; s = s i; end; say s
s = ''; do i = 1 to 10 by 3; s = s i; end; say s
s = ''; do i = 10 to 1; s = s i; end; say s '|' i
numeric digits 3
s = ''; do i = 995 to 999; s = s i; end; say s '|' i
numeric digits 9
s = ''; do i = 1 to 5; s = s i; i = i + 1; end; say s
s = ''; do i = 0 to 1 by 0.25; s = s i; end; say s
