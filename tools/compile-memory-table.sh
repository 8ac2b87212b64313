#!/usr/bin/env bash
# Makes one of the tables of tools/compile-memory/ from the records of a build from an empty
# compiler cache (tools/record-compile.sh): tools/compile-memory-table.sh <records> <build
# folder's name> > tools/compile-memory/<kind>.txt, the name picking that tree's records out
# (build, build-address, build-thread, build-fuzz). Each batch's share is the most it took, a
# twentieth more, and a tenth of a GiB, in tenths of a GiB.
set -euo pipefail
records=$1
name=$2
echo "# Measured in $name from an empty compiler cache (tools/compile-memory-table.sh):"
echo "# each batch's object, a hash of the files it holds (tools/batch-key.sh) and its share in"
echo "# tenths of a GiB."
awk -v name="$name" 'NF == 7 && $7 == name {
                       key = $5 " " $6
                       if ($4 > most[key]) most[key] = $4
                     }
                     END {
                       for (key in most) print key, int((int(most[key] * 105 / 100) + 104857) / 104858) + 1
                     }' "$records" | sort
