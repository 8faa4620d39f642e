/* CATCH OBJECTION also takes the program's own objections. */
do
  call raiseobjection 'raised'
  say 'not reached'
catch objection
  say 'objection caught'
end
