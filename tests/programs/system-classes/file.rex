/* A file named by its full path: its parts, what it is, and INITIALIZE's notes */
f = ^^File('x')
say f~initialize()
say f~initialize('a', 'b')
say f~initialize('   ')
/* A creation refused by INITIALIZE's note */
say ^^File()
/* A file that does not exist: the parts of its name, and the answers for a missing file */
here = qualify('.')
g = ^^File('nosuch/archive.tar.gz')
say (g~getDirectoryPath == here'/nosuch') g~getName g~getExtension g~getNameAndExtension
say g~exists g~isDirectory g~isFile g~isWriteable g~isReadonly
say (g~toString == here'/nosuch/archive.tar.gz') (g~getFullPathName == g~toString)
/* Case and "/" are kept; a relative name is taken from the folder current at INITIALIZE */
'mkdir -p Data/Sub && printf abc > Data/Notes && printf x > Data/ro.TXT && chmod 444 Data/ro.TXT'
call stream 'Data', 'C', 'CHDIR'
n = ^^File('Notes')
call stream '..', 'C', 'CHDIR'
say (n~toString == here'/Data/Notes') n~getName '['n~getExtension']' (n~getDirectoryPath == here'/Data')
say n~exists n~isDirectory n~isFile n~isWriteable n~isReadonly
/* A read-only file is read-only by its permissions, also to root */
r = ^^File('Data/ro.TXT')
say r~getNameAndExtension r~exists r~isFile r~isWriteable r~isReadonly
/* A folder */
s = ^^File('Data/Sub/')
say s~getNameAndExtension s~exists s~isDirectory s~isFile
/* The root, and a file in it */
root = ^^File('/')
etc = ^^File('/etc')
say root~toString root~isDirectory etc~getDirectoryPath etc~isDirectory
/* A leading dot begins the extension */
p = ^^File('.profile')
say '['p~getName']' p~getExtension
/* The description is STREAM's */
say n~toDetailedString == stream(here'/Data/Notes', 'C', 'FILEINFO')
/* A path far longer than 260 bytes */
long = copies('d', 200)
'mkdir -p' long'/'long '&& printf x >' long'/'long'/f.txt'
l = ^^File(long'/'long'/f.txt')
say (length(l~toString) > 400) (l~getDirectoryPath == here'/'long'/'long) l~exists l~isFile l~isWriteable
