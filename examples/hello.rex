/* hello.rex: the first zav program */
say 'Hello from zav!'
