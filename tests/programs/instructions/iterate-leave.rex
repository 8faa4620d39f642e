/* ITERATE and LEAVE naming an outer loop; a LEAVE through two loops resets both, so entering
   them again starts them afresh */
do i = 1 to 3
  do j = 1 to 3
    if j = 2 then iterate i
    say 'iterate' i j
  end
end
do k = 1 to 2
  do i = 1 to 3
    do j = 1 to 3
      if j = 2 then leave i
      say 'leave' k i j
    end
  end
end
do n = 1 to 5
  if n = 3 then leave
  say 'n' n
end
say 'n ends at' n
