/* ZAV_DEFAULT_PROGRAM_EXT without a dot finds default-ext-setting-prog.zp. */
