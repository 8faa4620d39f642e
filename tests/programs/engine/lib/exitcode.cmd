/* EXIT in an external routine ends it, not its caller. */
exit 'ext exit'
