/* RETURN inside blocks with FINALLY sections runs them, innermost first, then returns. */
call twice
say 'result' result
exit
twice:
do
  do
    say 'returning'
    return 'value'
    say 'not reached'
  finally
    say 'inner finally'
  end
  say 'not reached either'
finally
  say 'outer finally'
end
say 'not reached after blocks'
return 'other'
