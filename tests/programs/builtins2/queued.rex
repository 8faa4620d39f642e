/* QUEUED() counts the lines of the external data queue */
say queued()
queue 'a'
push 'b'
say queued()
pull x
say x queued()
