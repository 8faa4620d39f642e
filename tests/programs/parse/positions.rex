/* Absolute and relative positions and their variable forms */
parse value 'abcdef' with x 3 y
say '[' || x || '][' || y || ']'
parse value 'abcdef' with 3 x 1 y
say '[' || x || '][' || y || ']'
parse value 'abc' with . 2 x
say '[' || x || ']'
parse value 'abcdef' with x 0 y
say '[' || x || '][' || y || ']'
parse value 'abcdef' with x 1 y
say '[' || x || '][' || y || ']'
parse value 'abcdef' with x 3 y 3 z
say '[' || x || '][' || y || '][' || z || ']'
parse value 'abcdef' with x =3 y
say '[' || x || '][' || y || ']'
parse value 'abc' with x 10 y
say '[' || x || '][' || y || ']'
parse value 'abcdefg' with 'c' x +2 y
say '[' || x || '][' || y || ']'
parse value 'abcdefg' with 2 x +3 y +1 z
say '[' || x || '][' || y || '][' || z || ']'
parse value 'abcdef' with 'd' x -2 y
say '[' || x || '][' || y || ']'
parse value 'abcdef' with 3 x +0 y
say '[' || x || '][' || y || ']'
n = 2
parse value 'abcdef' with x =(n) y +(n) z
say '[' || x || '][' || y || '][' || z || ']'
parse value 'abcdef' with 5 x -(n) y
say '[' || x || '][' || y || ']'
parse value 'YYYYMMDD' with 1 year +4 month +2 day +2
say year month day
