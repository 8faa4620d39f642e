/* set NAME=VALUE changes the interpreter's own environment, which later commands inherit */
'set ZAV_GREETING=hello there'
say 'set' rc
'printf "%s\n" "$ZAV_GREETING"'
'set ZAV_GREETING='
'printf "[%s]\n" "${ZAV_GREETING-unset}"'
