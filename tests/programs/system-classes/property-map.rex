/* SYSTEMPROPERTYMAP: a map whose entries are the process's environment variables */
e = ^^SystemPropertyMap; r = e~setAt('ZZTEST', 'abc'); say e~getAt('ZZTEST') value('ZZTEST', , 'SYSTEM')
/* Commands started afterwards inherit what the map set */
'printenv ZZTEST'
say e~contains('ZZTEST') (e~size > 1)
/* REMOVEAT answers the value and unsets the variable */
say e~removeAt('ZZTEST')
say '['value('ZZTEST', , 'SYSTEM')']' e~contains('ZZTEST') '['e~getAt('ZZTEST')']'
'printenv ZZTEST || echo ZZTEST is unset'
/* Creation copies the whole environment in, and GETINDICES names every variable */
f = ^^SystemPropertyMap
say (f~size = f~getIndices~size) (f~getAt('HOME') == value('HOME', , 'SYSTEM'))
/* Names differing only in case are different variables: three entries, three variables,
   together in case-insensitive order */
r = e~setAt('ZZCase', 'mixed'); r = e~setAt('ZZCASE', 'upper'); r = e~add('zzcase', 'lower')
loop n over e
  if abbrev(translate(n), 'ZZ') then say n e[n]
end
'printenv ZZCase ZZCASE zzcase'
/* A key names only the variable of exactly its name, where VALUE takes another case on a miss */
say '['e~getAt('home')']' e~contains('home') (value('home', , 'SYSTEM') == value('HOME', , 'SYSTEM'))
say e~setAt('ZZCase', 'again') e~getAt('ZZCase')
/* A variable changed behind the map's back: GETAT reads it again, GETINDICES copies it in, and
   reading one that is gone takes its entry out */
call value 'ZZCASE', 'changed', 'SYSTEM'
call value 'ZZNEW', 'new', 'SYSTEM'
say e~getAt('ZZCASE') e~contains('ZZNEW')
i = e~getIndices
say e~contains('ZZNEW') e~getAt('ZZNEW')
call value 'ZZNEW', '', 'SYSTEM'
say e~contains('ZZNEW') '['e~getAt('ZZNEW')']' e~contains('ZZNEW')
/* An empty value unsets the variable too */
r = e~setAt('zzcase', '')
say e~contains('zzcase')
'printenv zzcase || echo zzcase is unset'
/* A name that would set another variable is refused: nothing is set, no entry stays */
r = e~setAt('ZZ', 'kept')
say '['e~setAt('ZZ=X', 'evil')']' '['e~setAt('ZZ'||'00'x||'X', 'evil')']' e~contains('ZZ=X'),
    e~contains('ZZ'||'00'x||'X') e~getAt('ZZ')
'printenv ZZ'
/* The environment holds no NUL byte: a value is cut before it, and the entry shows the cut */
say '['e~setAt('ZZNUL', 'a'||'00'x||'b')']' c2x(e~getAt('ZZNUL')) c2x(value('ZZNUL', , 'SYSTEM'))
/* Another map's entries are no variables: ADDMAP and COPYMAP answer the map and change nothing */
m = ^^Map; r = m~setAt('ZZFROMMAP', 'no')
n = e~size
say (e~addMap(m) == e) (e~copyMap(m) == e) (e~copyMap('no map') == e) (e~size = n),
    e~contains('ZZFROMMAP') '['value('ZZFROMMAP', , 'SYSTEM')']' e~getAt('ZZCase')
/* A second INITIALIZE copies the environment in again, in the same order */
say '['e~initialize']' e~contains('ZZNEW') e~getAt('ZZ') (e~size = e~getIndices~size)
