/* primes.rex: the primes below a limit, with a sieve in a stem */
parse arg limit .
if \datatype(limit, 'W') then limit = 50
sieve. = 1
found = ''
do n = 2 to limit
  if sieve.n then do
    found = found n
    do m = n * n to limit by n
      sieve.m = 0
    end
  end
end
say 'Primes below' limit':' strip(found)
say words(found) 'of them'
