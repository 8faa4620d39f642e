/* The command line names Case-Fallback.CMD in other case. */
