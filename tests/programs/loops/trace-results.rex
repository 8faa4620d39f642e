/* The results that TRACE R shows for loop clauses: "1" or "0" for a loop without a control
   variable, the stepped value for a controlled loop */
trace r
do 2
end
do i = 1 to 2
end
n = 0
do while n < 1
  n = n + 1
end
