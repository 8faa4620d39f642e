/* ZAVPATH lists folders separated by ":"; lib holds from-lib.cmd. */
