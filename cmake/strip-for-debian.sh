#!/bin/sh
# The strip that the package's programs get, as Debian's dh_strip does it: besides the debugging
# symbols, the compiler's .comment and .note sections go, which no program needs at run time.
exec strip --remove-section=.comment --remove-section=.note "$@"
