/* Validation of a program that cannot be read (an open remark) ends with 1. */
say 1 /* never closed
