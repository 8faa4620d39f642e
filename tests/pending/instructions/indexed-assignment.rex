/* an indexed assignment goes to the compound variable when it has a value, else to the
   variable that the container's text names */
a.1 = 'old'
a[1] = 'new'
say a.1 a[1]
b = 'target'
b[2] = 'plain'
say target
