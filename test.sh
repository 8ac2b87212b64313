#!/usr/bin/env bash
# Builds Tessary and runs every test. SANITIZE=address (address + undefined behaviour) or
# SANITIZE=thread builds into a tree of its own and runs the same tests there. FUZZ=1 builds the
# libFuzzer targets with clang in a tree of their own and runs each briefly (tools/fuzz.sh runs
# one for longer).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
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

launcher=()
# Relative paths in the cache keys let clones in other folders share one compiler cache; the
# build folder's own path is left out of them too, which debug builds otherwise hash.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARY_SANITIZE="$sanitize" -DTESSARY_WERROR="$werror" "${launcher[@]}" "${fuzz[@]}"
# One compiler a processor, but no more than one a GiB of free memory: the test programs'
# translation units are large and several builds may share the machine.
jobs=$(nproc)
memory_jobs=$(( $(awk '/MemAvailable/ {print $2}' /proc/meminfo) / 1048576 ))
(( memory_jobs < 1 )) && memory_jobs=1
(( jobs > memory_jobs )) && jobs=$memory_jobs
cmake --build "$build" -j "${TESSARY_JOBS:-$jobs}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$here/tools/tsan-suppressions.txt}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
