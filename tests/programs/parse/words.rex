/* Words: only blanks and tabs separate them, one blank (never a tab) is dropped after a word,
   and the last variable keeps its leading blanks */
parse value 'a b c' with x y
say '[' || x || '][' || y || ']'
parse value 'a  b' with x y
say '[' || x || '][' || y || ']'
parse value '   lead  and   trail  ' with x y z
say '[' || x || '][' || y || '][' || z || ']'
parse value 'one' with x y z
say '[' || x || '][' || y || '][' || z || ']'
parse value 'a' || '09'x || 'b c' with x y
say '[' || x || '][' || translate(y, '!', '09'x) || ']'
parse value 'a' || '09'x || ' b' with x y
say '[' || x || '][' || translate(y, '!', '09'x) || ']'
parse value 'skip these words' with . . x
say '[' || x || ']'
parse value '  whole  ' with x
say '[' || x || ']'
