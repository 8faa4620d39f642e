/* with the plus syntax an assignment with no value assigns the empty text */
x = 'abc'
x =
say '[' || x || ']' length(x)
