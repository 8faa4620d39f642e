/* A built-in function wins over a label of the same name, for function calls and CALL. */
say length('abcd')
call length 'abc'
say 'result' result
call own
say 'result' result
exit
length:
return 'label'
own:
return 'own label'
