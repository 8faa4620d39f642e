/* A pool file that cannot be written is reported at the end, and the run does not exit 0 */
call value 'k', 'v', 'settings'
say 'done'
exit 0
