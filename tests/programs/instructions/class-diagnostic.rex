/* a CLASS clause reached in a program only writes its diagnostic line */
say 'before'
class
say 'after'
