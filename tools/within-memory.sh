#!/usr/bin/env bash
# Starts a compiler or linker once its share of the build's memory is free, and holds that share
# until it ends: tools/within-memory.sh <ledger> <share> <command…>, the share in tenths of a
# GiB (a measured batch's own, below, in place of it). The build's whole memory is in the file
# <ledger>.budget, which tools/build.sh writes before each build (the memory free then), so that
# it never changes a command and a change of it never makes ninja run every command again;
# without the file the command runs at once. The ledger lists the process number and share of
# each command running; one that has ended (or was killed) no longer counts, so no share is ever
# left held. A command larger than the whole budget runs when nothing else holds any.
set -u
ledger=$1 share=$2
shift 2
budget=""
[[ -r "$ledger.budget" ]] && read -r budget < "$ledger.budget"
[[ "$budget" =~ ^[0-9]+$ ]] || exec "$@"
# A folder's share is what its heaviest batch takes, and most of a folder's batches take much
# less (most of the views' test batches two thirds of it). A batch measured in a build of this
# kind (the table of tools/compile-memory/ that tools/build.sh puts beside the ledger) is given
# what it took instead, with a little to spare; one not in the table, or that holds other files
# than the one measured, keeps its folder's share.
if [[ -r "$ledger.objects" ]]; then
  key=$("${0%/*}/batch-key.sh" "${0%/tools/*}" "$@")
  measured=$(awk -v object="${key% *}" -v files="${key##* }" \
                 '$1 == object && $2 == files { print $3; exit }' "$ledger.objects")
  [[ "$measured" =~ ^[0-9]+$ ]] && share=$measured
fi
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
