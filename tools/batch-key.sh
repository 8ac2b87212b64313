#!/usr/bin/env bash
# Prints the key under which a compiler's measured memory is kept (tools/compile-memory/): its
# object, and for a unity batch a hash of the files the batch holds (their paths from the source
# folder), so that a batch whose files have changed is not taken for the one measured; "-" for a
# file compiled alone. tools/batch-key.sh <source folder> <compiler command…>
set -u
root=$1
shift
object="" source="" previous=""
for argument in "$@"; do
  case "$previous" in
    -o) object=$argument ;;
    -c) source=$argument ;;
  esac
  previous=$argument
done
files="-"
if [[ "$source" == */Unity/unity_* && -r "$source" ]]; then
  files=$(awk -v prefix="#include \"$root/" \
              'index($0, prefix) == 1 { print substr($0, length(prefix) + 1) }' "$source" |
          md5sum | cut -c1-12)
fi
echo "$object $files"
