/* loan.rex: the script of the loan form (loan.Dorvane). Dorvane leaves the inputs in the
   registry value Request, each followed by a TAB; the outputs go back in Response, separated
   by TABs, in the order of the form's output fields. */
key = 'HKEY_LOCAL_MACHINE\Software\Tarnwick Software\Q9\loan'
tab = '09'x
call value 'ZAVREGISTRYWRITE', 'Y', 'system'
parse value value(key'[Request]',, 'registry') with principal (tab) rate (tab) years (tab)
if \datatype(principal, 'N') | \datatype(rate, 'N') | \datatype(years, 'W') | years < 1 then do
  call value key'[Response]', 'not a number' || tab, 'registry'
  exit 1
end
numeric digits 16
r = rate / 1200
n = years * 12
if r = 0 then payment = principal / n
else payment = principal * r / (1 - (1 + r) ** -n)
call value key'[Response]', format(payment,, 2) || tab || format(payment * n,, 2), 'registry'
exit 0
