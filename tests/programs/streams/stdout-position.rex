/* Positioned CHAROUT on redirected standard output */
say 'first line'
say 'second line'
call charout , 'FIRST', 1
call charout , 'SECOND', 12
call charout , 'tail' || '0a'x
say 'the end'
