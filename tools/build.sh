#!/usr/bin/env bash
# Configures and builds Tessary into a build folder: tools/build.sh <folder> [cmake options…].
# TESSARY_TARGETS (blank-separated) builds only those targets; TESSARY_JOBS caps the compilers.
# Shared by ./test.sh and ./run.sh, so both build the same way into the same tree.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift

launcher=()
# Relative paths in the cache keys let clones in other folders share one compiler cache; the
# build folder's own path is left out of them too, which debug builds otherwise hash.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARY_WERROR="$werror" "${launcher[@]}" "$@"
# One compiler a processor, but no more than one a GiB of free memory: the test programs'
# translation units are large and several builds may share the machine.
jobs=$(nproc)
memory_jobs=$(( $(awk '/MemAvailable/ {print $2}' /proc/meminfo) / 1048576 ))
(( memory_jobs < 1 )) && memory_jobs=1
(( jobs > memory_jobs )) && jobs=$memory_jobs
targets=()
[[ -n "${TESSARY_TARGETS:-}" ]] && read -r -a targets <<< "--target $TESSARY_TARGETS"
cmake --build "$build" -j "${TESSARY_JOBS:-$jobs}" "${targets[@]}"
