/* only the command environments are accepted */
say 'before'
address bash
say 'never reached'
