#!/usr/bin/env bash
# The compiler cache's prefix command (CCACHE_PREFIX) for measuring a build from an empty cache:
# appends each compiler run's seconds (elapsed, user, system), peak memory in KiB, key
# (tools/batch-key.sh: its object and a hash of its batch's files) and build folder to the file
# TESSARY_COMPILE_RECORDS. tools/compile-memory-table.sh makes the tables of
# tools/compile-memory/ from them.
set -u
here=$(cd "$(dirname "$0")" && pwd)
key=$("$here/batch-key.sh" "${here%/tools}" "$@")
exec /usr/bin/time -a -o "$TESSARY_COMPILE_RECORDS" -f "%e %U %S %M $key $(basename "$PWD")" "$@"
