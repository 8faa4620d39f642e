/* External routines and functions are found along ZAVPATH. */
call extsub 'one'
say 'result' result
say 'double' extfunc(21)
call noreturn
say 'result dropped:' symbol('RESULT')
call exitcode
say 'after exit:' result
