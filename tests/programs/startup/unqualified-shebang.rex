#!/usr/bin/env zav
/* The interpreter line is skipped: this comment opens the program. */
