/* CALL sets RESULT from RETURN's value and drops it when RETURN has none */
call five
say result
call nothing
say result
say twice(4)
exit

five: return 5
nothing: return
twice: return arg(1) * 2
