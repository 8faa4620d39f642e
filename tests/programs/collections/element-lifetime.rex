/* A collection keeps the instances it holds alive and lets them go, first to last, as it
   releases them */
v = ^^vector(^^Noisy('a'), ^^Noisy('b'), ^^Noisy('c'))
say v~tostring
say v~removefirst~tostring
say 'resize'
v~resize(1)
say 'drop'
drop v
l = ^^list(^^Noisy('d'), ^^Noisy('e'))
l~setat(1, 'plain')
say l~join(' ')
l~add(^^Noisy('f'))
say 'removeall'
l~removeall
s = ^^stack(^^Noisy('g'), ^^Noisy('h'))
say 'the end'
