/* LOCAL variables per instance and class level, SHARED per instance, STATIC per class; any other
   name is the method's own */
p = ^^Pools
q = ^^Pools
p~add(3)~add(4)
q~add(10)
say p~report
say q~report
s = ^^PoolsSub
s~add(1)
say s~both
say symbol('COUNT') symbol('TEMP')
