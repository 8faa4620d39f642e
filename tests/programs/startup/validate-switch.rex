/* "/V" before the procedure asks for validation only; the program is loaded, not run. */
