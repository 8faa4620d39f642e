/* Line and character I/O over one file: LINEIN and LINEOUT of every line, or CHARIN in 64 KB
   blocks. Answers what was moved, so that two interpreters can be compared. */
parse arg mode input output
select
  when mode = 'LINES' then do
    count = 0
    do while lines(input) > 0
      call lineout output, linein(input)
      count = count + 1
    end
    call lineout output
    say 'lines' count
  end
  when mode = 'BLOCKS' then do
    total = 0
    do while chars(input) > 0
      block = charin(input, , 65536)
      total = total + length(block)
    end
    say 'bytes' total
  end
  otherwise say 'unknown mode' mode
end
