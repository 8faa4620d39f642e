/* An external routine whose source ends inside a remark.
say 'never'
