/* A RETURN sets RESULT where the method's class keeps that name: the instance's or the class's
   pool, which outlives the method; where the class does not name it, each method's RESULT is its
   own. The method names are written in several cases, one send after another. */
k = ^^KeepsResult
s1 = ^^SharesResult
s2 = ^^SharesResult
p = ^^Pools
do i = 1 to 2
  x = k~give('shared' i)
  say k~TAKE
  x = s1~Give('static' i)
  say s2~take
  say p~report
  say k~take k~Take
end
