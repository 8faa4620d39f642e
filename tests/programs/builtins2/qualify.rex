/* QUALIFY: full path, case and '/' kept, error 47 for a missing name */
say '['qualify('')']' '['qualify()']'
full = qualify('Qualify-Data.TXT')
say left(full, 1) right(full, 17)
say (qualify('./Qualify-Data.TXT') == full) (qualify('.//Qualify-Data.TXT') == full)
say qualify('.') || '/Qualify-Data.TXT' == full
signal on syntax
x = qualify('nosuch.file')
exit 1
syntax:
  parse value condition('D') with head '0a'x info
  say condition('C') '['head']' strip(info)
  exit 0
