/* EXIT without a value drops RESULT: the exit code is 0 */
result = 9
exit
