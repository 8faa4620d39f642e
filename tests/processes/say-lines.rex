/* Says more than any output buffer holds */
do i = 1 to 20000
  say 'line' i
end
exit 0
