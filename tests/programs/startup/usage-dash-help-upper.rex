/* Only the command line matters here: zav answers with its usage text. */
