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
# killed by the kernel fails the build. The build is given the memory free now (several builds
# may share the machine), and each compiler and linker starts only once its own share of it is
# free, at the most it was measured to take in this kind of tree (cmake/CompileMemory.cmake
# for the compilers, tenths of a GiB below for a link of the largest program). The build runs a
# job a processor, and one more for each link it may run at once: links, which run on one
# processor each, are at most one for two processors and one for three times a link's share.
available_kib=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
tenth=104858
# TESSARY_MEMORY_GIB sizes the build for that much free memory instead, as on a smaller machine.
[[ -n "${TESSARY_MEMORY_GIB:-}" ]] && available_kib=$(( TESSARY_MEMORY_GIB * 10 * tenth ))
kind=plain
[[ " $* " == *" -DTESSARY_SANITIZE=address "* ]] && kind=address
[[ " $* " == *" -DTESSARY_SANITIZE=thread "* ]] && kind=thread
[[ " $* " == *" -DTESSARY_FUZZ=ON "* ]] && kind=fuzz
if [[ "$kind" == "fuzz" ]]; then
  link=40                # lld over clang's objects, line tables only
elif [[ "$kind" != "plain" ]]; then
  link=20                # GNU ld, line tables only
elif [[ "$line_tables" == "ON" ]]; then
  link=10                # the largest link 0.9 GiB
else
  link=40                # full tables: the largest link 3.6 GiB
fi
budget=$(( available_kib / tenth ))
link_jobs=$(( budget / (3 * link) ))
(( link_jobs > $(nproc) / 2 )) && link_jobs=$(( $(nproc) / 2 ))
(( link_jobs < 1 )) && link_jobs=1
jobs=${TESSARY_JOBS:-$(( $(nproc) + link_jobs ))}
(( link_jobs > jobs )) && link_jobs=$jobs
echo "tessary: $(basename "$build") sized for $(( budget / 10 )) GiB:" \
     "$jobs jobs, $link_jobs links"

started=$SECONDS
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARY_WERROR="$werror" -DTESSARY_UNITY="$unity" -DTESSARY_LINE_TABLES="$line_tables" \
  -DTESSARY_MEMORY_SHARES=ON -DTESSARY_LINK_MEMORY="$link" -DTESSARY_LINK_JOBS="$link_jobs" \
  "${launcher[@]}" "$@"
targets=()
[[ -n "${TESSARY_TARGETS:-}" ]] && read -r -a targets <<< "--target $TESSARY_TARGETS"
configured=$SECONDS
# The memory is given beside the ledger, not in the compilers' commands: the memory free changes
# from one build to the next, and a changed command would be run again for every file.
echo "$budget" > "$build/memory-ledger.budget"
# The memory each of CI's batches took, measured in that kind of tree (tools/compile-memory/),
# stands for its folder's share: only in unity builds with line tables, as they were measured.
table="$here/tools/compile-memory/$kind.txt"
if [[ "$unity" == "ON" && ( "$line_tables" == "ON" || "$kind" != "plain" ) && -r "$table" ]]; then
  cp "$table" "$build/memory-ledger.objects"
else
  rm -f "$build/memory-ledger.objects"
fi
cmake --build "$build" -j "$jobs" "${targets[@]}"
# One line for tools/ci-timings.sh, which tables each tree's phases.
echo "tessary: $(basename "$build") configured in $(( configured - started )) s, built in $(( SECONDS - configured )) s"
