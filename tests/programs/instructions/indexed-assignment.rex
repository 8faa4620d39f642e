/* an indexed assignment goes to the compound variable when it has a value, else to the
   variable that the container's text names */
a.1 = 'old'
a[1] = 'new'
say a.1 a[1]
b = 'target'
b[2] = 'plain'
say target
/* with several index groups the ones before the last give the container */
c.1 = 'inner'
inner.2 = 'x'
c[1][2] = 'deep'
say inner.2
