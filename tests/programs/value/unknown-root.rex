/* A registry root outside the table is error 40 */
say 'before'
say value('HKXX\Software[v]', , 'registry')
say 'not reached'
