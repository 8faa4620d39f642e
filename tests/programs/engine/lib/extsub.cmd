/* An external routine found along ZAVPATH. */
arg a
say 'extsub got' a
return 'from extsub'
