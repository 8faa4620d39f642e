s = ''
do i = 1 to 524288
  s = s || 'ab'
end
say length(s) substr(s, 1048575)
