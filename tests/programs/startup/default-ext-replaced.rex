/* The default extensions are replaced, not extended, by ZAV_DEFAULT_PROGRAM_EXT. */
