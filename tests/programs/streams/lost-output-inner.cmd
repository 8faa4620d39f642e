/* A file that cannot be written back, and another that can */
call lineout '/dev/full', 'lost'
call lineout 'saved.txt', 'saved'
exit 0
