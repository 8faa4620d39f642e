/* EXIT with a value inside a function gives the program its exit code */
say f() 'not reached'
f: exit 7
