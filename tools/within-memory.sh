#!/usr/bin/env bash
# Starts a compiler or linker once its share of the build's memory is free, and holds that share
# until it ends: tools/within-memory.sh <ledger> <share> <command…>, the share in tenths of a
# GiB. The build's whole memory is in the file <ledger>.budget, which tools/build.sh writes
# before each build (the memory free then), so that it never changes a command and a change of
# it never makes ninja run every command again; without the file the command runs at once. The
# ledger lists the process number and share of each command running; one that has ended (or
# was killed) no longer counts, so no share is ever left held. A command larger than the whole
# budget runs when nothing else holds any.
set -u
ledger=$1 share=$2
shift 2
budget=""
[[ -r "$ledger.budget" ]] && read -r budget < "$ledger.budget"
[[ "$budget" =~ ^[0-9]+$ ]] || exec "$@"
(( share > budget )) && share=$budget
exec {lock}>>"$ledger.lock"
while true; do
  flock -x "$lock"
  held=0
  running=""
  if [[ -f "$ledger" ]]; then
    while read -r pid tenths; do
      if kill -0 "$pid" 2>/dev/null; then
        held=$(( held + tenths ))
        running+="$pid $tenths"$'\n'
      fi
    done < "$ledger"
  fi
  if (( held + share <= budget )); then
    # This process becomes the command (exec keeps its number), so the share is held exactly
    # as long as the command runs.
    printf '%s%s %s\n' "$running" "$$" "$share" > "$ledger"
    flock -u "$lock"
    exec {lock}>&-
    exec "$@"
  fi
  printf '%s' "$running" > "$ledger"
  flock -u "$lock"
  sleep "0.$(( RANDOM % 3 + 2 ))"
done
