/* The set operations, their results and what they leave of the operands */
a = ^^set(3, 1, 2, 1); b = ^^set(2, 4)
say a~tostring a~size
say a~difference(b)~tostring '|' a~intersection(b)~tostring '|' a~nonintersection(b)~tostring '|',
  a~union(b)~tostring
say 'operands' a~tostring b~tostring
e = ^^set
say a~union(e)~tostring '|' a~difference(e)~tostring '|' e~intersection(a)~size '|' e~union(a)~tostring
/* Of two equivalent elements this set's text is taken */
u = ^^set(1)~union(^^set('1.0'))
v = ^^set('1.0')~union(^^set(1))
say u~size u~tostring v~tostring
/* An operand in another order is met in the default order; the result has the default order */
r = ^^set; x = r~comparator('REVERSE'); x = r~add(1, 2, 3, 5)
say r~tostring '|' a~difference(r)~tostring '|' r~intersection(a)~tostring '|' r~union(b)~tostring
/* A set with a comparator instance may hold elements the default order takes as one */
l = ^^set; x = l~comparator(^^ByLength); x = l~add('1', '1.0', 'ab')
say l~tostring '|' l~union(^^set(9))~tostring
/* A set operation on itself */
say a~union(a)~tostring '|' a~difference(a)~size '|' a~nonintersection(a)~size
/* A class derived from SET is taken as a set, and the result is of this set's class */
m = ^^MySet(5, 7)
say a~union(m)~tostring m~union(a)~largest m~intersection(^^set(7))~isinstanceofclass('MySet')
say a~union(m)~isinstanceofclass('MySet')
