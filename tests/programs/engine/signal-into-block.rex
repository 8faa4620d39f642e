/* A jump into a DO block fails at the target clause. */
signal inside
do
inside:
  say 'not reached'
end
