/* How the methods of FILE, the folder and drive contexts, SYSTEM and SYSTEMPROPERTYMAP refuse
   their arguments */
g = ^^File('nosuch/archive.tar.gz')
t = ^^Folder('.')
c = ^^FolderContext('.')
d = ^^Drive
k = ^^DriveContext
s = ^^System
e = ^^SystemPropertyMap
call try 'say g~exists(1)'
call try 'say g~toString(1)'
/* GETFULLPATHNAME is TOSTRING */
call try 'say g~getFullPathName(1)'
call try 'c~push'
call try "c~push('  ')"
call try 'c~pull(1)'
call try 'say t~toString(1)'
call try 'say t~getSubFolders(1)'
call try "say ^^Folder('  ')"
/* A drive context takes a path or a drive letter */
call try "k~push('abc')"
call try 'say d~getFolders(1)'
call try 'say d~toString(1)'
call try "say ^^Drive('')"
call try 'say s~toString(1)'
call try 'say s~getDrives(1)'
/* The property map's own methods name its class; those it shares name MAP's */
call try 'say e~getIndices(1)'
call try "say e~setAt('ZZTEST')"
call try 'say e~getAt()'
call try "say e~comparator('sideways')"
call try 'say e~pop'
exit
try:
  signal on syntax name failed
  interpret arg(1)
  return
failed:
  say arg(1) '->' rc condition('D')
  return
