/* The source strings of a template are traced with " +++ " under TRACE I and R */
trace r
parse value 'a b' with x y
arg one, two
trace n
parse value 'not traced' with z
do 1
  trace i
  parse upper var x w
end
