/* SIGL names the calling line, for calls from many lines in turn; the blank lines put some of
   them 16 and 32 lines apart */
do round = 1 to 2
  call where; say sigl result















  say where() sigl
  say where() sigl














  say where() sigl
  say where() sigl
end
exit
where: return sigl
