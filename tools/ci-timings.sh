#!/usr/bin/env bash
# Times CI's run (.ci/run) phase by phase and prints a table of each tree's configure, build and
# test seconds: tools/ci-timings.sh [--cold] [--processors N] [--memory-gib M] [--records FILE]
# [log file].
#   --cold            an empty compiler cache (a folder of its own, removed afterwards), as on a new
#                     machine; without it the machine's own cache is used, as CI uses it
#   --processors N    runs on the first N processors only (taskset), as a smaller machine would
#   --memory-gib M    sizes the build's compilers and links as tools/build.sh would for M GiB free
#   --records FILE    keeps each compiler run's time and peak memory in FILE
#                     (tools/record-compile.sh; with --cold, what tools/compile-memory-table.sh
#                     makes its tables from)
# A tree CI builds twice (the thread sanitizer's two passes) is summed in one row. The run is
# CI's own, on this clone, with CI=true; its whole output goes to the log file
# (tessary-ci-timings.log in the temporary folder by default).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cold=""
processors=""
memory=""
records=""
log="${TMPDIR:-/tmp}/tessary-ci-timings.log"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cold) cold=1 ;;
    --processors) processors=$2; shift ;;
    --memory-gib) memory=$2; shift ;;
    --records) records=$2; shift ;;
    *) log=$1 ;;
  esac
  shift
done

run=(bash "$here/.ci/run")
if [[ -n "$processors" ]]; then
  run=(taskset -c "0-$(( processors - 1 ))" "${run[@]}")
fi
if [[ -n "$cold" ]]; then
  cache=$(mktemp -d "${TMPDIR:-/tmp}/tessary-cold-cache.XXXXXX")
  trap 'rm -rf "$cache"' EXIT
  export CCACHE_DIR=$cache
fi
[[ -n "$memory" ]] && export TESSARY_MEMORY_GIB=$memory
if [[ -n "$records" ]]; then
  # Through the fixed path .ci/run builds by, the one its batch files name the sources by.
  export CCACHE_PREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/tessary-ci-tree/tools/record-compile.sh"
  TESSARY_COMPILE_RECORDS=$(realpath "$records")
  export TESSARY_COMPILE_RECORDS
fi

started=$SECONDS
status=0
CI=true "${run[@]}" > "$log" 2>&1 || status=$?
total=$(( SECONDS - started ))

# A tree built ahead, while the tree before it ran its tests, has that build in a column of its
# own: those seconds overlap the other tree's tests and are not part of the run's length.
# The tests column holds both of a tree's test runs; "apart" is the second's share of it.
printf '%-14s %10s %8s %8s %8s %8s\n' tree configure ahead build tests apart
sed -n 's/^tessary: \(.*\) configured in \([0-9]*\) s, built ahead in \([0-9]*\) s$/\1 ahead \2 \3/p;
        s/^tessary: \(.*\) configured in \([0-9]*\) s, built in \([0-9]*\) s$/\1 built \2 \3/p;
        s/^tessary: \(.*\) tested in \([0-9]*\) s$/\1 tested \2/p;
        s/^tessary: \(.*\)'"'"'s apart tests took \([0-9]*\) s$/\1 apart \2/p' "$log" |
  awk 'function see(t) { if (!(t in seen)) order[++n] = t; seen[t] }
       $2 == "ahead" { see($1); configure[$1] += $3; ahead[$1] += $4 }
       $2 == "built" { see($1); configure[$1] += $3; build[$1] += $4 }
       $2 == "tested" { see($1); tests[$1] += $3 }
       $2 == "apart" { see($1); apart[$1] += $3 }
       END { for (i = 1; i <= n; i++) { t = order[i]
               printf "%-14s %10s %8s %8s %8s %8s\n", t, configure[t], ahead[t], build[t], tests[t],
                      apart[t] } }'
echo "whole run: ${total} s, $( [[ $status -eq 0 ]] && echo passed || echo "failed ($status)" )"
echo "cache: $([[ -n "$cold" ]] && echo cold || echo warm), processors: ${processors:-$(nproc)}," \
     "memory: ${memory:-as free} GiB; log: $log"
exit $status
