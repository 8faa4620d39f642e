/* ELSE after a THEN branch skips the ELSE branch; plain DO blocks just run. */
n = 1
if n = 1 then say 'then' n
else say 'else' n
say 'after' n
n = 0
if n = 1 then say 'then' n
else say 'else' n
say 'after' n
do
  say 'inside plain do'
end
