/* LOOP OVER gives the control variable the indices of its target, one pass each */
a.b = 1; a.x = 2; drop a.b
loop t over a.
  say 'tail' t
end
/* The tails stand in a MIXED order; a tail with substituted text keeps its case */
k = 'Beta'; s.k = 1; s.alpha = 2; s.3 = 3; s.gamma.1 = 4
loop t over s.
  say 'tail' t
end
/* A stem with a default value still gives its tails; a variable may name the stem */
d. = 0; d.one = 1
loop t over d.
  say 'default' t d.t
end
name = 'd'
loop t over name
  say 'named' t
end
loop t over 'd.'
  say 'quoted' t
end
loop t over empty.
  say 'never'
end
/* A MAP through GETINDICES, in the order of its keys */
m = ^^map; r = m~add('b', 1); r = m~add('a', 2); r = m~add(10, 3)
loop t over m
  say 'key' t m[t]
end
/* Any target with SIZE and GETAT: the positions 1 to SIZE */
w = ^^vector('p', 'q', 'r')
loop i over w
  say 'position' i w[i]
end
loop i over ^^Tens
  say 'tens' i
end
loop i over ^^set('y', 'x')
  say 'set' i
end
/* The count is taken at the start; the loop restarts afresh each time it is reached */
v = ^^vector(1, 2)
do round = 1 to 2
  loop i over v
    r = v~add(i * 10)
  end
  say 'round' round v~tostring i
end
/* LEAVE and ITERATE */
loop i over w
  if i = 1 then iterate
  if i = 3 then leave
  say 'body' i
end
/* A user class with GETINDICES that answers a set */
loop i over ^^Indexed('set')
  say 'indexed' i
end
