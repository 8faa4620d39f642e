/* VALUE on the environment: read, set, read in any case, remove */
say value('ZAV_CASE_VAR', , 'system')
say value('zav_case_var', , 'System')
say value('ZAV_CASE_VAR', 'next', 'SYSTEM')
say value('ZAV_CASE_VAR', , 'system')
say value('ZAV_CASE_VAR', '', 'system')
say '['value('ZAV_CASE_VAR', , 'system')']'
say '['value('ZAV_NO_SUCH_VAR', , 'system')']'
