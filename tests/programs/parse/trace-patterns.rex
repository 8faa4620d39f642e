/* Variables of a template and PARSE VAR's source are fetched and stored the general way under TRACE I and R */
sep = ':'
n = 2
line = 'ab:cd ef'
parse var line a (sep) b +(n) . c
trace r
parse var line a (sep) b +(n) . c
trace i
parse var line a (sep) b +(n) . c
parse var unset d
trace o
say a b c d
