/* Literal and variable patterns: the search goes on from the end of the last match, a literal
   that is not found matches at the end, a one-blank literal matches a tab */
parse value 'a,b' with x ',' y
say '[' || x || '][' || y || ']'
parse value 'a,b' with x ';' y
say '[' || x || '][' || y || ']'
parse value '1-2-3' with x '-' y '-' z
say '[' || x || '][' || y || '][' || z || ']'
parse value 'k=v; k2=v2' with k1 '=' v1 ';' k2 '=' v2
say '[' || k1 || '][' || v1 || '][' || strip(k2) || '][' || v2 || ']'
parse value 'ab' || '09'x || 'cd' with x ' ' y
say '[' || x || '][' || y || ']'
parse value 'a,b' with x '2C'x y
say '[' || x || '][' || y || ']'
parse value "it's here" with x "'" y
say '[' || x || '][' || y || ']'
parse value '1a''b2' with x 'a''b' y
say '[' || x || '][' || y || ']'
sep = '/'
parse value 'usr/local/bin' with a (sep) b (sep) c
say '[' || a || '][' || b || '][' || c || ']'
parse value '*abc*def' with d +1 x (d) y
say '[' || d || '][' || x || '][' || y || ']'
parse value '<1 2 3> rest' with '<' p q '>' r
say '[' || p || '][' || q || '][' || r || ']'
