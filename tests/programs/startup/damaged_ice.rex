This file is named as chilled but was never chilled: its check fails.
