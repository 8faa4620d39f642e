/* TERMINATE from the own class up as each instance goes; FINALIZE of the class, then of its base,
   when the last one goes */
x1 = ^^TermB
x2 = ^^TermB
x3 = ^^TermB
say x1~classusecount('TermB') x1~classusecount('TermA')
drop x1
say x2~classusecount('TermB')
x2 = 'gone'
say x3~classusecount('./TermB.zav')
drop x3
y = ^^InitNone
say 'after' y~classusecount('TermB')
