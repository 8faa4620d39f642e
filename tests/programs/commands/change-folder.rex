/* cd changes the folder of the interpreter: later commands and stream opens use it */
'mkdir -p sub'
'cd sub'
say 'cd' rc
'basename "$(pwd)"'
call lineout 'made.txt', 'written in sub'
call lineout 'made.txt'
'chdir ..'
'cat sub/made.txt'
say linein('sub/made.txt')
'cd no-such-folder'
say 'failed cd' rc
'basename "$(pwd)"'
