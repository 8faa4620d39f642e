/* One of several runs appending to one file: it reads the file first, so that it holds the file
   as it was, waits until every run is ready, then appends its lines one LINEOUT at a time */
parse arg file id count
say 'read' lines(file)
call startline id
do i = 1 to count
  if lineout(file, id i) <> 0 then exit 1
end
exit 0
