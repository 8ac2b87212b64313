#!/usr/bin/env bash
# Builds Tessary and runs every test. SANITIZE=address (address + undefined behaviour) or
# SANITIZE=thread builds into a tree of its own and runs the same tests there. FUZZ=1 builds the
# libFuzzer targets with clang in a tree of their own and runs each briefly (tools/fuzz.sh runs
# one for longer).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
# A -LE given here is joined to the first test run's own exclusion (below).
label_exclude=""
passed=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -LE|--label-exclude)
      [[ $# -ge 2 ]] || { echo "$1 needs a regular expression" >&2; exit 2; }
      [[ -z "$label_exclude" ]] || { echo "give one -LE (join its expressions with |)" >&2; exit 2; }
      label_exclude=$2; shift ;;
    *) passed+=("$1") ;;
  esac
  shift
done
"$here/tools/install-packages.sh"

sanitize=${SANITIZE:-}
case "$sanitize" in
  "") build="$here/build" ;;
  address|thread) build="$here/build-$sanitize" ;;
  *) echo "SANITIZE must be address or thread" >&2; exit 2 ;;
esac
fuzz=()
if [[ -n "${FUZZ:-}" ]]; then
  [[ -n "$sanitize" ]] && { echo "FUZZ brings its own sanitizers; leave SANITIZE out" >&2; exit 2; }
  build="$here/build-fuzz"
  fuzz=(-DTESSARY_FUZZ=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
fi

# TESSARY_TEST_FOLDERS (folders of Tests/, separated by ";") builds only those test programs;
# TESSARY_VIEW_TESTS (a pattern of file paths) only those of the views' test files.
"$here/tools/build.sh" "$build" -DTESSARY_SANITIZE="$sanitize" \
  -DTESSARY_TEST_FOLDERS="${TESSARY_TEST_FOLDERS:-}" \
  -DTESSARY_VIEW_TESTS="${TESSARY_VIEW_TESTS:-}" "${fuzz[@]}"

# TESSARY_BUILD_ONLY=1 builds the tree and runs no test: CI builds the next tree while this
# one's tests run.
[[ -n "${TESSARY_BUILD_ONLY:-}" ]] && exit 0

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tools/lsan-suppressions.txt}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$here/tools/tsan-suppressions.txt}
cd "$build"
# With several tests at once ctest starts the longest first, when it knows how long each took.
# A new tree learns that from the times of one whole run under the address sanitizer
# (tools/test-costs.txt, the tests of 2 s or more), so that the long tests, and those that take
# turns at LibreOffice, do not start last and end the run alone; a tree keeps its own times after.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [[ ! -f "$costs" ]]; then
  mkdir -p "$(dirname "$costs")"
  cp "$here/tools/test-costs.txt" "$costs"
fi
# The tests labelled "apart" keep to the clock with little to spare (whole services at real
# speed, the clip pages' timed sends, LibreOffice beside a window's beat): they run after all the
# others, at most four at once, never more than half the processors, and those that also run
# serially with nothing beside them. Measured on 8 processors, four at once took each tree's apart
# run from 132 to 104 s (plain) and 146 to 119 s (address); one clip page's test took 17 s in
# place of 12, every other no more than 3 s longer. The thread sanitizer's ten, whose services
# have the least time to spare, gained nothing by it (109 s against 108) and stay three at once.
# A -LE given to this script leaves out what it names from both runs.
processors=$(nproc)
apart_jobs=$(( processors / 2 ))
(( apart_jobs > 4 )) && apart_jobs=4
[[ "$sanitize" == thread ]] && (( apart_jobs > 3 )) && apart_jobs=3
(( apart_jobs < 1 )) && apart_jobs=1
# The other tests leave processors idle at one per processor, waiting on the clock, so half as
# many again run at once (on 8, plain: 204 s, busy 77 %, against 174 s, busy 89 %; under the
# address sanitizer: 363 to 378 s, busy some 88 %, against 338 s). Under the thread sanitizer
# they keep to real time with little to spare: one per processor there.
together_jobs=$processors
[[ "$sanitize" != thread && -z "${FUZZ:-}" ]] && together_jobs=$(( processors * 3 / 2 ))
together=(-LE "^apart\$${label_exclude:+|$label_exclude}")
apart=(-L '^apart$')
[[ -n "$label_exclude" ]] && apart+=(-LE "$label_exclude")
started=$SECONDS
status=0
ctest --output-on-failure -j "$together_jobs" --timeout 600 "${together[@]}" "${passed[@]}" || status=$?
listed=$(ctest -N "${apart[@]}" "${passed[@]}")
if [[ "$listed" != *"Total Tests: 0"* ]]; then
  apart_started=$SECONDS
  ctest --output-on-failure -j "$apart_jobs" --timeout 600 "${apart[@]}" "${passed[@]}" || status=$?
  echo "tessary: $(basename "$build")'s apart tests took $(( SECONDS - apart_started )) s"
fi
echo "tessary: $(basename "$build") tested in $(( SECONDS - started )) s"
exit $status
