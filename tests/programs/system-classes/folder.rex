/* Folder contexts: a folder named by its full path, looked at, entered and left */
here = qualify('.')
'mkdir -p top/Sub top/sub top/.hidden && touch top/b.txt top/A.txt top/a.txt top/.dot top/README top/ReadMe'
d = ^^Folder('.')
say d~toString == qualify('.')
say d~initialize('zz_nope')
say ^^Directory('zz_nope')
/* A FOLDER only looks: the current folder stays, also while it lists what the folder holds */
t = ^^Folder('top')
say (t~toString == here'/top') (qualify('.') == here) t~exists
say t~getFiles~isInstanceOfClass('SET') t~getFiles('*.TXT')~isInstanceOfClass('SET'),
    t~getSubFolders~isInstanceOfClass('SET') (qualify('.') == here)
say (t~toDetailedString == stream(here'/top', 'C', 'FILEINFO'))
/* The listings: files only (or folders only), no dot names, in case-insensitive order with
   names that differ only in case kept apart; the pattern's letters match either case */
call listing 'files', t~getFiles
call listing '*.TXT', t~getFiles('*.TXT')
call listing 'folders', t~getSubFolders
/* A folder that is gone: nothing to enter, nothing listed */
gone = ^^Folder('top/Sub')
'rmdir top/Sub'
say gone~exists
say changestr(gone~getFiles, here, '.')
say changestr(gone~getSubFolders, here, '.')
/* A FOLDERCONTEXT stays; PUSH enters and remembers, PULL and POP go back */
c = ^^FolderContext('top')
say (c~toString == here'/top') (qualify('.') == here'/top')
c~push('sub')
say (c~toString == here'/top/sub') (qualify('.') == here'/top/sub')
/* A failed enter remembers nothing, and neither EXISTS nor GETFILES then goes back to a
   folder an earlier PUSH remembered */
c~push(here'/nope')
say c~exists (qualify('.') == here'/top/sub')
say changestr(c~getFiles, here, '.')
say (qualify('.') == here'/top/sub')
c~pull
say (qualify('.') == here'/top')
c~pop
say (qualify('.') == here)
/* Nothing remembered: back to the folder current when the context was made */
call stream 'top', 'C', 'CHDIR'
c~pull
say (qualify('.') == here)
e = ^^DirectoryContext(here'/top/sub')
say (qualify('.') == here'/top/sub')
e~pull
say (qualify('.') == here)
exit
listing: procedure expose here
  what = arg(1); set = arg(2)
  line = what':'
  loop i over set
    line = line changestr(set[i]~toString, here'/top/', '')
  end
  say line
  return
