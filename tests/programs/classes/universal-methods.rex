/* The methods that every instance answers when no class of its lineage defines them */
a = ^^Named('first')
b = a
held = a~instanceusecount
drop b
say held - a~instanceusecount
say a~tostring a~tohtmlstring a~toxmlstring
p = ^^InitNone
say p~tostring
say p~tohtmlstring == p~tostring
say p~isinstanceofclass('object') p~isinstanceofclass('InitNone') p~isinstanceofclass('Named')
say p~classusecount('InitNone') p~classusecount('Named') p~classusecount('Nowhere')
say verify(p~created, '0123456789-') length(p~created) substr(p~created, 9, 1)
c = ^^InitC
parse value c~lineage with first '0a'x second '0a'x third
say c~classusecount(first) c~classusecount(second)
say substr(first, lastpos('/', first) + 1) substr(second, lastpos('/', second) + 1),
    substr(third, lastpos('/', third) + 1)
