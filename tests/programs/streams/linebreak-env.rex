/* ZAVLINEBREAK sets the line end of lines written to files; standard output keeps LF */
call lineout 'crlf.txt', 'one'
call lineout 'crlf.txt', 'two'
call lineout 'crlf.txt'
say c2x(charin('crlf.txt', 1, 20)) lines('crlf.txt') linein('crlf.txt', 1) linein('crlf.txt') lines('crlf.txt')
say 'plain' 'line'
