#!/usr/bin/env bash
# The compiler cache's prefix command (CCACHE_PREFIX) for measuring a build from an empty cache:
# appends each compiler run's seconds (elapsed, user, system), peak memory in KiB, object and
# build folder to the file TESSARY_COMPILE_RECORDS. tools/compile-memory-table.sh makes the
# tables of tools/compile-memory/ from them.
set -u
object=""
previous=""
for argument in "$@"; do
  [[ "$previous" == "-o" ]] && object=$argument
  previous=$argument
done
exec /usr/bin/time -a -o "$TESSARY_COMPILE_RECORDS" -f "%e %U %S %M $object $(basename "$PWD")" "$@"
