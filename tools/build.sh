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
# Whether warnings stop the build does not change what is compiled: CI's builds (warnings as
# errors) and a developer's share the cache. A hit replays the compiler's warnings as they were.
export CCACHE_IGNOREOPTIONS=${CCACHE_IGNOREOPTIONS:-"-Werror -Wno-error=maybe-uninitialized -Wno-error=shadow"}
# CI's four trees (plain, both sanitizers, fuzz) together cache more than ccache keeps by default
# (5 GB): at that size each pass pushes out what the next run's first passes need, and every
# run compiles nearly everything again. Room for all of them, and for a developer's trees too.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-40G}
# The settings go in the compilers' launcher, not only in this script's environment: a build
# the tree's ninja starts by itself (a developer's, after a change) then caches alike, and never
# trims the cache back to the default size, which pushed CI's sanitizer objects out.
if command -v ccache >/dev/null; then
  settings="CCACHE_BASEDIR=$CCACHE_BASEDIR;CCACHE_NOHASHDIR=$CCACHE_NOHASHDIR"
  settings+=";CCACHE_IGNOREOPTIONS=$CCACHE_IGNOREOPTIONS;CCACHE_MAXSIZE=$CCACHE_MAXSIZE"
  cached="/usr/bin/env;$settings;ccache"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$cached" -DCMAKE_C_COMPILER_LAUNCHER="$cached")
fi
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON
# CI compiles each target's files in batches (a unity build): a cold build in a fraction of the
# time. TESSARY_UNITY=ON or OFF chooses for any build.
unity=${TESSARY_UNITY:-OFF}
[[ "${CI:-}" == "true" && -z "${TESSARY_UNITY:-}" ]] && unity=ON

# Every compiler and linker the build runs at once must fit in the free memory together: one
# killed by the kernel fails the build. Links come first: with GNU ld (g++'s programs) the
# largest takes 7.1 GiB, with lld (the fuzz tree's clang) 3.3, and when the compiler cache has
# every object links are all the build runs, so there is one link for each 12 GiB, each counted
# at 8 (4 under lld). What is left holds the compilers, one for each 1.5 GiB, but no more than
# one a processor. The test programs' and benchmarks' compilers share a pool of their own:
# compiling one of their files takes up to 2.2 GiB (1.4 on average), more under the sanitizers;
# measured so, that pool has one for each 2 GiB of what is left, 3 under a sanitizer or the
# fuzzer. Several builds may share the machine: the memory is read as it is free now.
available_kib=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
gib=1048576
# TESSARY_MEMORY_GIB sizes the build for that much free memory instead, as on a smaller machine.
[[ -n "${TESSARY_MEMORY_GIB:-}" ]] && available_kib=$(( TESSARY_MEMORY_GIB * gib ))
link_gib=8
[[ " $* " == *" -DTESSARY_FUZZ=ON "* ]] && link_gib=4
link_jobs=$(( available_kib / (12 * gib) ))
(( link_jobs < 1 )) && link_jobs=1
compiling_kib=$(( available_kib - link_jobs * link_gib * gib ))
(( compiling_kib < 2 * gib )) && compiling_kib=$(( 2 * gib ))
jobs=$(nproc)
memory_jobs=$(( compiling_kib * 2 / (3 * gib) ))
(( memory_jobs < 1 )) && memory_jobs=1
(( jobs > memory_jobs )) && jobs=$memory_jobs
heavy_gib=2
[[ " $* " =~ -DTESSARY_SANITIZE=(address|thread)\  || " $* " == *" -DTESSARY_FUZZ=ON "* ]] && heavy_gib=3
# A batch of eight of the views' test files takes 3.3 GiB to compile (one of them alone 2.5).
[[ "$unity" == "ON" ]] && heavy_gib=$(( heavy_gib + 1 ))
heavy_jobs=$(( compiling_kib / (heavy_gib * gib) ))
(( heavy_jobs < 1 )) && heavy_jobs=1
jobs=$(( jobs + link_jobs ))
jobs=${TESSARY_JOBS:-$jobs}
(( heavy_jobs > jobs )) && heavy_jobs=$jobs
(( link_jobs > jobs )) && link_jobs=$jobs

started=$SECONDS
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARY_WERROR="$werror" -DTESSARY_UNITY="$unity" -DTESSARY_HEAVY_JOBS="$heavy_jobs" -DTESSARY_LINK_JOBS="$link_jobs" \
  "${launcher[@]}" "$@"
targets=()
[[ -n "${TESSARY_TARGETS:-}" ]] && read -r -a targets <<< "--target $TESSARY_TARGETS"
configured=$SECONDS
cmake --build "$build" -j "$jobs" "${targets[@]}"
# One line for tools/ci-timings.sh, which tables each tree's phases.
echo "tessary: $(basename "$build") configured in $(( configured - started )) s, built in $(( SECONDS - configured )) s"
