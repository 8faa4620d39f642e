/* Without a display the clipboard answers at once: nothing to read, nothing set */
c = ^^Clipboard
call time 'R'
say c~setText('a') '['c~getText']' '['c~toString']'
say time('E') < 1
signal on syntax
say c~getText('extra')
exit
syntax:
say rc condition('D')
