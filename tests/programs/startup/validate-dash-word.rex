/* "-Validate" and any word opened by "-V" is the switch. */
