/* One receive takes at most 16 MiB: a larger length is refused before anything is allocated */
s = ^^Socket('tcp')
say s~receive(16777217)
