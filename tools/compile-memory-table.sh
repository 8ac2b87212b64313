#!/usr/bin/env bash
# Makes one of the tables of tools/compile-memory/ from the records of a build from an empty
# compiler cache (tools/record-compile.sh): tools/compile-memory-table.sh <records> <build
# folder> [<source folder>] > tools/compile-memory/<kind>.txt. The build folder is the tree the
# records were made in (its name picks them out of the records), or one configured the same way,
# whose batch files say which files each batch holds. Each batch's share is the most it took, a
# twentieth more, and a tenth of a GiB, in tenths of a GiB.
set -euo pipefail
records=$1
build=$(cd "$2" && pwd)
root=${3:-$(cd "$(dirname "$0")/.." && pwd)}
name=$(basename "$build")
here=$(cd "$(dirname "$0")" && pwd)
echo "# Measured in $name from an empty compiler cache (tools/compile-memory-table.sh):"
echo "# each batch's object, a hash of the files it holds (tools/batch-key.sh) and its share in"
echo "# tenths of a GiB."
awk -v name="$name" 'NF == 6 && $6 == name { if ($4 > most[$5]) most[$5] = $4 }
                     END { for (object in most) print object, most[object] }' "$records" |
  sort |
  while read -r object kib; do
    source="$build/${object%.o}"
    key=$("$here/batch-key.sh" "$root" -o "$object" -c "$source")
    echo "$key $(( (kib * 105 / 100 + 104857) / 104858 + 1 ))"
  done
