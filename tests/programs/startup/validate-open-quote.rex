/* Validation of a program that cannot be read (an open quote) ends with 1, like any unsound
   structure, not with the reading error's number. */
say 'never closed
