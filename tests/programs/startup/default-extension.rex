/* Found through the default extension list: the command line names it without ".rex". */
