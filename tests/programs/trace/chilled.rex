/* A chilled routine is traced by the switch named after it; the plain caller is not */
y = 'not traced'
call part_ice
say result
