/* WHEN tests its value like IF */
x = 'yes'
select
  when x then say 'never'
  otherwise say 'never either'
end
