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
export CCACHE_IGNOREOPTIONS=${CCACHE_IGNOREOPTIONS:-"-Werror -Wno-error=maybe-uninitialized -Wno-error=shadow -Wno-error=free-nonheap-object"}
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
# CI's trees only run tests, so they keep only the line tables of the debug information, as the
# sanitizers' trees always do. TESSARY_LINE_TABLES=ON or OFF chooses for any build.
line_tables=${TESSARY_LINE_TABLES:-OFF}
[[ "${CI:-}" == "true" && -z "${TESSARY_LINE_TABLES:-}" ]] && line_tables=ON

# Every compiler and linker the build runs at once must fit in the free memory together: one
# killed by the kernel fails the build. Each is counted at the most it was measured to take in
# this kind of tree (tenths of a GiB below): a link of the largest program, a compiler of the
# test programs' and benchmarks' files (gtest, Qt and the studio's headers together, in a pool
# of their own), and one of the modules' files. Links come first, as when the compiler cache has
# every object they are all the build runs: one for each three times a link's share, at most
# one for two processors (each link runs on one). What is left holds the compilers, no more than
# one a processor. Several builds may share the machine: the memory is read as it is free now.
available_kib=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
tenth=104858
# TESSARY_MEMORY_GIB sizes the build for that much free memory instead, as on a smaller machine.
[[ -n "${TESSARY_MEMORY_GIB:-}" ]] && available_kib=$(( TESSARY_MEMORY_GIB * 10 * tenth ))
if [[ " $* " == *" -DTESSARY_FUZZ=ON "* ]]; then
  link=40; heavy=35      # lld over clang's objects, line tables only
elif [[ " $* " == *" -DTESSARY_SANITIZE=address "* ]]; then
  link=20; heavy=30      # GNU ld, line tables only; a batch of the views' tests at -Og 2.8 GiB
elif [[ " $* " == *" -DTESSARY_SANITIZE=thread "* ]]; then
  link=20; heavy=25      # GNU ld, line tables only; a batch of the views' tests at -Og 2.1 GiB
elif [[ "$line_tables" == "ON" ]]; then
  link=10; heavy=25      # the largest link 0.9 GiB, a batch of the views' tests 2.2
elif [[ "$unity" == "ON" ]]; then
  link=40; heavy=32      # full tables: the largest link 3.6 GiB, a batch 3.1
else
  link=40; heavy=22      # full tables, a test file at a time: up to 2.2 GiB
fi
module=15
link_jobs=$(( available_kib / (3 * link * tenth) ))
(( link_jobs > $(nproc) / 2 )) && link_jobs=$(( $(nproc) / 2 ))
(( link_jobs < 1 )) && link_jobs=1
compiling_kib=$(( available_kib - link_jobs * link * tenth ))
(( compiling_kib < heavy * tenth )) && compiling_kib=$(( heavy * tenth ))
jobs=$(nproc)
memory_jobs=$(( compiling_kib / (module * tenth) ))
(( memory_jobs < 1 )) && memory_jobs=1
(( jobs > memory_jobs )) && jobs=$memory_jobs
heavy_jobs=$(( compiling_kib / (heavy * tenth) ))
(( heavy_jobs < 1 )) && heavy_jobs=1
jobs=$(( jobs + link_jobs ))
jobs=${TESSARY_JOBS:-$jobs}
(( heavy_jobs > jobs )) && heavy_jobs=$jobs
(( link_jobs > jobs )) && link_jobs=$jobs
echo "tessary: $(basename "$build") sized for $(( available_kib / (10 * tenth) )) GiB:" \
     "$jobs jobs, $heavy_jobs of tests, $link_jobs links"

started=$SECONDS
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARY_WERROR="$werror" -DTESSARY_UNITY="$unity" -DTESSARY_LINE_TABLES="$line_tables" \
  -DTESSARY_HEAVY_JOBS="$heavy_jobs" -DTESSARY_LINK_JOBS="$link_jobs" \
  "${launcher[@]}" "$@"
targets=()
[[ -n "${TESSARY_TARGETS:-}" ]] && read -r -a targets <<< "--target $TESSARY_TARGETS"
configured=$SECONDS
cmake --build "$build" -j "$jobs" "${targets[@]}"
# One line for tools/ci-timings.sh, which tables each tree's phases.
echo "tessary: $(basename "$build") configured in $(( configured - started )) s, built in $(( SECONDS - configured )) s"
