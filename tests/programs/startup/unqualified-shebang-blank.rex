#! zav
  -- The interpreter line with a blank is skipped too.
