/* A routine recursing inside a block with CATCH and FINALLY leaves its caller's block alone:
   the caller's trap saved on entering the block comes back when it leaves the block. */
call level 2
say 'done'
exit
level: procedure
arg n
if n = 2 then signal on novalue name nv
do
  if n > 0 then call level n - 1
  say 'level' n 'body'
  x = 1 + 'a'
catch syntax
  say 'level' n 'caught'
finally
  say 'level' n 'finally'
end
say 'level' n 'sees' unset_name
return
nv:
say 'level' n 'novalue trap kept'
return
