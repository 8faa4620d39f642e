/* One send in a loop reaches receivers of other classes in turn, by the same written name: each
   answers by its own class's method, and a name that one of them lacks is an error there */
v = ^^vector
v~add('v1')~add('v2')
l = ^^list
l~add('l1')~add('l2')~add('l3')
m = ^^MyVec
m~add(10)~add(20)
s = ^^stack('s1')
receivers = ^^vector
receivers~add(v)~add(l)~add(m)~add(s)~add(v)~add(m)
do round = 1 to 2
  do i = 1 to receivers~size
    o = receivers~getat(i)
    say o~getat(1) o~getfirst o~size o~Size o~SIZE
  end
end
tops = ^^vector
tops~add(s)~add(s)~add(v)
do i = 1 to tops~size
  o = tops~getat(i)
  say o~top
end
