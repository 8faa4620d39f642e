/* The clipboard on a display of the case's own, which other X clients share */
c = ^^Clipboard
/* Line ends read as LF; the text is stored as it is given */
say c~setText('a'||'0d0a'x||'b') c2x(c~getText)
'xclip -o -selection clipboard > seen.txt'
say c2x(charin('seen.txt', 1, chars('seen.txt')))
call stream 'seen.txt', 'C', 'CLOSE'
/* The text another client put there: a final line end adds no empty line, empty lines stay */
'printf "x\r\n\r\ny\n\rz\r" | xclip -i -selection clipboard > /dev/null 2>&1'
/* xclip may still be taking the clipboard when it returns */
'timeout 10 sh -c "until xclip -o -selection clipboard 2> /dev/null | grep -q z; do sleep 0.1; done"'
say c2x(c~getText) c2x(c~toString)
/* The text up to its first NUL byte */
say c~setText('p'||'00'x||'q') c2x(c~getText)
'xclip -o -selection clipboard > nul.txt'
say c2x(charin('nul.txt', 1, chars('nul.txt')))
