/* LEAVE and ITERATE, plain and naming an outer loop; the loops they pass start afresh */
do i = 1 to 3
  do j = 1 to 3
    if j = 2 then iterate i
    if i = 3 then leave i
    say 'inner' i j
  end
  say 'not reached'
end
say 'after:' i j
do k = 1 to 2
  do m = 1 to 5
    if m = 2 then leave
  end
  say 'outer' k 'left the inner loop at' m
end
do k = 1 to 4
  if k // 2 = 0 then iterate
  say 'odd' k
end
say 'after iterate:' k
do a = 1 to 2
  do b = 1 to 2
    do c = 1 to 3
      if c = 2 then iterate a
      say a b c
    end
  end
end
