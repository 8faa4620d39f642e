/* BITVECTOR: bits by position, bit strings (position 1 first), byte strings, logic */
b = ^^bitvector; say b~size b~alloff b~anyon b~count length(b~tostring)
say b~setat(5) b~setat(5, '0') b~getat(5) b~flipat(3) b~flipat(3) b~resetat(3) b~resetat(4)
b~setat(1); b~setat(8); say c2x(b~getmultiplebytes(1, 8)) b~getmultiple(1, 9)
c = ^^bitvector; say c~setmultiplebytes(1, '81'x) c~getat(1) c~getat(8) c~count
say c~setmultiple(1, '10x1') c~getmultiple(1, 8)
say c~getmultiple(127, 2) c2x(c~getmultiplebytes(1, 3)) c2x(c~getmultiplebytes(1, 12))
/* FROMSTRING leaves the positions past the string alone */
f = ^^bitvector; f~fromstring('11111'); say f~fromstring('101')~getmultiple(1, 6)
say ^^bitvector('0011')~getmultiple(1, 4) ^^bitvector('1 0000')~count
/* Bits above the size stay clear through SETALL, FLIPALL and RESIZE */
d = ^^bitvector; d~setall; say d~allon d~count
say d~resize(8)~count d~resize(128)~count d~allon d~flipall~count
d~resize(4096); d~setat(4096)
say d~size length(d~tostring) length(d~tobytestring) d~getat(4096) left(d~tostring, 9) d~count
say d~resetall~alloff d~resize(1)~setall~tostring
/* AND, OR and EXCLUSIVEOR combine the bits at the same positions */
x = ^^bitvector('1100'); y = ^^bitvector('1010')
say x~and(y)~getmultiple(1, 4) x~or(^^bitvector('0001'))~getmultiple(1, 4)
say x~exclusiveor(y)~getmultiple(1, 4) x~and(x)~getmultiple(1, 4) x~exclusiveor(x)~alloff
small = ^^bitvector; small~resize(4); say small~or(d~resize(8)~setall)~tostring small~count
/* The string forms are the bit string */
e = ^^bitvector; e~resize(6); e~setat(2); say e~tostring e~toxmlstring e~tohtmlstring
