/* Drive contexts: a drive is a mounted file system, named by its mount point; a context starts
   from "/" */
here = qualify('.')
d = ^^Drive
say d~toString d~exists (qualify('.') == here)
/* STREAM's description: the free space may change between the two */
say (subword(d~toDetailedString, 1, 3) == subword(stream('/', 'C', 'DRIVE'), 1, 3))
say d~getFolders~isInstanceOfClass('SET') (qualify('.') == here)
/* A path names the drive that holds it */
h = ^^Disk(here)
say h~exists (qualify('.') == here) (left(h~toString, 1) == '/')
/* A drive letter is kept as its first character and names no drive */
c = ^^Drive('c:\data')
say c~toString c~exists
say c~getFolders
/* A DRIVECONTEXT enters its drive: the current folder, which lies on it */
k = ^^DriveContext(here)
say (qualify('.') == here)
/* Entering "/" goes to the current folder when it lies on that drive, else to "/" */
k~push('/')
say (qualify('.') == here | qualify('.') == '/')
k~pull
say (qualify('.') == here)
/* A drive letter cannot be entered: nothing changes */
k~push('c:')
say (qualify('.') == here) k~toString
