/* An external routine whose file ends inside a remark ends the caller with exit code 6. */
call openremark
say 'not reached'
