/* ADDSTEM reads stem variables without NOVALUE; ADDSYSTEMQUEUE drains the data queue; ADDAGGREGATE
   and COPYAGGREGATE read another instance through its SIZE and GETAT */
a.0 = 2; a.1 = 'x'; a.2 = 'y'
a.b0 = 1; a.b1 = 'q'
v = ^^vector
say v~addstem('a')~join(' ')
say v~addstem('A.')~size
say v~addstem('a.b')~join(' ')
/* An unset stem is read without NOVALUE (a method name without parentheses would be a variable) */
signal on novalue
say v~addstem('nothere')~size()
signal off novalue
queue 'p1'; queue 'p2'
l = ^^list('first')
say l~addsystemqueue~join(' ') queued()
t = ^^Tens
say l~addaggregate(t)~join(' ')
say l~copyaggregate(t)~join(' ')
say l~copyaggregate(l)~join(' ') l~size
say l~addaggregate(l)~join(' ')
say l~copyaggregate(^^BadSize)~join(' ')
call on objection name noted
say l~copyaggregate(^^BadSize)~size
say l~addstem('nothere')~size
/* With SIGNAL ON OBJECTION the note ends the method */
call objected 'say v~copyaggregate(^^aggregate)~size'
say v~size l~size
exit
objected:
  signal on objection name objection
  interpret arg(1)
  return
objection:
  say arg(1) '->' condition('D')
  return
noted:
  say 'note:' condition('D')
  return
