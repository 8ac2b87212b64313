#!/usr/bin/env bash
# Runs the libFuzzer targets for longer than CI does: tools/fuzz.sh [SECONDS] [TARGET...]
# SECONDS (default 600) per target; TARGETs by name (countdown_design, scenes_format, ...),
# default every target. FUZZ_JOBS targets (default 4) run at once, one process each. Builds
# the fuzz tree first (FUZZ=1 ./test.sh without running its tests). Each target starts from its
# seeds and from what earlier runs learned (build-fuzz/fuzz/<Module>/corpus-<name>/); a crash,
# a hang or a leak leaves its input beside that folder (crash-*, timeout-*, leak-*, oom-*), and
# the run's log is build-fuzz/fuzz-logs/<name>.log.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
[[ $# -gt 0 ]] && shift
parallel=${FUZZ_JOBS:-4}

FUZZ=1 "$here/test.sh" -N >/dev/null
build="$here/build-fuzz"
logs="$build/fuzz-logs"
mkdir -p "$logs"

mapfile -t sources < <(cd "$here/fuzz" && ls -1 */fuzz_*.cpp)
wanted=("$@")
run() {
  local module=$1 name=$2
  local folder="$build/fuzz/$module"
  "$folder/fuzz_$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$folder/" "$folder/corpus-$name" "$here/fuzz/$module/corpus/$name" \
    >"$logs/$name.log" 2>&1 || true
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)
  local found
  found=$(find "$folder" -maxdepth 1 -newer "$logs/$name.started" \
          \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  echo "$name: ${executions:-?} executions, $found new findings (log: $logs/$name.log)"
}

for source in "${sources[@]}"; do
  module=${source%%/*}
  name=${source#*/fuzz_}
  name=${name%.cpp}
  if [[ ${#wanted[@]} -gt 0 && ! " ${wanted[*]} " =~ " $name " ]]; then continue; fi
  while (( $(jobs -rp | wc -l) >= parallel )); do wait -n; done
  touch "$logs/$name.started"
  run "$module" "$name" &
done
wait
