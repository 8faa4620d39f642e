/* A routine that shares its caller's variables: what its RETURN leaves in RESULT, by every way in. */
do i = 1 to 3
  call Twice i
  say 'call' i result
end
call bare
say 'a bare return drops it:' symbol('RESULT')
say 'a function sets it too:' twice(5) result
drop result
call outer 2
say 'a call inside a function:' result
x = outer(3)
say 'the function answers' x 'and RESULT is' result
interpret 'call twice 7'
say 'from interpreted text:' result
call one; say 'a routine of one RETURN:' result
call line; say 'it reads SIGL as the call set it:' result sigl
w = 'word'; call var; say 'or a variable:' result
drop w; call var; say 'or an unset one:' result
call again; say 'a RETURN of RESULT:' result
drop result; call again; say 'with RESULT unset:' result
call first; say 'after two labels:' result
call bare2; say 'and of nothing:' symbol('RESULT')
drop result; say 'a function of one RETURN:' one() result
drop result; say 'a call of it inside a function:' inner() result
trace r
call one
trace n
trace i
call twice 4
trace n
say 'traced:' result
call tail
say 'not reached: a routine that runs off the end ends the program'
exit

twice: return arg(1) * 2
bare: return
outer: call twice arg(1); return result + 1
one: return 'only'
line: return sigl
var: return w
again: return result
first:
second: return 'two labels'
bare2: return
inner: call one; return result '<'
tail:
