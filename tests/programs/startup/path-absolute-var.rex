/* A path beginning "/var" is the procedure, not the validation switch. */
