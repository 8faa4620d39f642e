/* SYSTEM: the machine's whole host name, and its drives */
s = ^^System
'uname -n > host.txt'
say (s~toString == linein('host.txt'))
say s~getDrives~isInstanceOfClass('SET')
say '['s~initialize('ignored')']'
