/* The built-in class objects: display names, instance numbers, lineage and class membership */
x = ^^aggregate
say x~tostring
say (^^aggregate)~tostring
drop x
say (^^aggregate)~tostring
l = ^^list
say '['l~lineage']' l~classusecount('LIST')
say l~isinstanceofclass('object') l~isinstanceofclass('Object') l~isinstanceofclass('list') l~isinstanceofclass('LIST')
say l~isinstanceofclass('QUEUE') l~isinstanceofclass('VECTOR') l~isinstanceofclass('AGGREGATE')
q = ^^queue
say q~isinstanceofclass('list') q~isinstanceofclass('queue') (q~tohtmlstring == q~tostring)
s = ^^stack('x')
say s~isinstanceofclass('vector') s~isinstanceofclass('stack') s~tostring
/* AGGREGATE answers nothing but the universal methods */
a = ^^aggregate
say a~isinstanceofclass('aggregate') a~tostring
signal on syntax name noSize
say a~size
noSize:
say rc condition('D')
