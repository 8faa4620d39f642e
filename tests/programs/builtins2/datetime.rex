/* DATE and TIME against the wall clock: only what holds at any instant */
days = 'Monday Tuesday Wednesday Thursday Friday Saturday Sunday'
parse value date('B') date('W') with base weekday
say word(days, base // 7 + 1) == weekday
say date() == date('N') & date('') == date('normal') & date('n') == date('N')
parse value date('S') with yyyy 5 mm 7 dd
say date('U') == mm'/'dd'/'right(yyyy, 2) & date('E') == dd'/'mm'/'right(yyyy, 2) & date('O') == right(yyyy, 2)'/'mm'/'dd
say date('N') == (dd + 0) left(date('M'), 3) yyyy
t = time()
say t == time('N') & length(t) == 8 & substr(t, 3, 1) == ':'
parse var t hh ':' mi ':' ss
say time('H') == hh & time('M') == hh * 60 + mi & time('S') == hh * 3600 + mi * 60 + ss
say right(time('L'), 3) length(time('L')) (left(time('L'), 8) == t)
say right(time('C'), 2) == 'am' | right(time('C'), 2) == 'pm'
say time('E')
say datatype(time('E'), 'N') datatype(date('D'), 'W')
exit 0
