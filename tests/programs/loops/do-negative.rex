/* An untrapped DO -1 ends the program with the error report and exit code 26 */
say 'before'
do -1
  say 'never'
end
say 'not reached'
