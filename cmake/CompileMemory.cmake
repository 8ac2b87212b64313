# Every compiler and linker the build runs at once must fit in the free memory together: one
# killed by the kernel fails the build. tools/build.sh gives the build its memory before each
# build (TESSARY_MEMORY_SHARES on; the memory in a file beside the ledger), and each compiler or
# linker starts only once its own share is free (tools/within-memory.sh keeps the ledger), so
# the build runs as many at once as fit whichever files are left, the views' test batches
# (three times the memory of most) and the small ones alike.
#
# The shares are what one compiler of each folder's files was measured to take at most, in
# tenths of a GiB and rounded up, in CI's batches with line tables only: in the plain tree, and
# under the address and undefined-behaviour sanitizers (the tests at -Og, the modules at -O2),
# which also stands for the thread sanitizer's tree (its batches took less) and the fuzzer's
# (clang, the modules and the fuzz targets only). The folders not named took at most 0.9 and
# 1.4. The full debugging tables take 1.45 times the plain tree's. In CI's unity trees a batch
# measured by itself is given its own share in place of these (tools/compile-memory/, looked up
# by tools/within-memory.sh).
set(TESSARY_BATCH_MEMORY
  Tests/QovVovividir 31   Tests/Studio 22         bench/QovVovividir 21   Sources/Studio 19
  Sources/QovVovividir 19 Tests/StreamEngine 18   Sources/StreamEngine 16 Tests/SceneCore 15
  bench/Studio 14         Tests/Integration 13    Tests/InputKit 12       Tests/OutputKit 12
  Sources/SceneCore 11)
set(TESSARY_BATCH_MEMORY_OTHERS 10)
set(TESSARY_SANITIZED_BATCH_MEMORY
  Tests/QovVovividir 32   Sources/Studio 26       Tests/Studio 22         Tests/StreamEngine 22
  Sources/StreamEngine 21 Sources/QovVovividir 20 Tests/SceneCore 17      Tests/InputKit 16
  Tests/OutputKit 15      Sources/SceneCore 15    Tests/Integration 14)
set(TESSARY_SANITIZED_BATCH_MEMORY_OTHERS 15)
option(TESSARY_MEMORY_SHARES "Start each compiler and link once its share of the memory is free" OFF)
set(TESSARY_LINK_MEMORY 10 CACHE STRING "A link's share of the memory, tenths of a GiB")

# A compiler's share of the memory for the files of a folder (a path from the source folder).
# A file at a time (a developer's tree) a test file takes up to 2.2 GiB with the full tables
# (3 under a sanitizer or the fuzzer's clang), a module's file 1.5.
function(tessary_memory_share folder out)
  string(REGEX MATCH "^[^/]+/[^/]+" top "${folder}")
  set(sanitized FALSE)
  if(TESSARY_FUZZ OR NOT TESSARY_SANITIZE STREQUAL "")
    set(sanitized TRUE)
  endif()
  if(NOT TESSARY_UNITY)
    if(top MATCHES "^Sources/")
      set(${out} 15 PARENT_SCOPE)
    elseif(sanitized)
      set(${out} 30 PARENT_SCOPE)
    else()
      set(${out} 22 PARENT_SCOPE)
    endif()
    return()
  endif()
  if(sanitized)
    set(table ${TESSARY_SANITIZED_BATCH_MEMORY})
    set(share ${TESSARY_SANITIZED_BATCH_MEMORY_OTHERS})
  else()
    set(table ${TESSARY_BATCH_MEMORY})
    set(share ${TESSARY_BATCH_MEMORY_OTHERS})
  endif()
  list(FIND table "${top}" at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET table ${at} share)
  endif()
  if(NOT TESSARY_LINE_TABLES)
    math(EXPR share "(${share} * 145 + 99) / 100")
  endif()
  set(${out} ${share} PARENT_SCOPE)
endfunction()

# Puts every compiler and linker of the build's targets under the ledger, each target's at its
# folder's share.
function(tessary_compile_memory)
  if(NOT TESSARY_MEMORY_SHARES)
    return()
  endif()
  set(within ${CMAKE_SOURCE_DIR}/tools/within-memory.sh ${CMAKE_BINARY_DIR}/memory-ledger)
  tessary_targets_in(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    tessary_memory_share("${folder}" share)
    foreach(language IN ITEMS C CXX)
      get_target_property(launcher ${target} ${language}_COMPILER_LAUNCHER)
      set(under ${within} ${share})
      if(launcher)
        list(APPEND under ${launcher})
      endif()
      set_target_properties(${target} PROPERTIES ${language}_COMPILER_LAUNCHER "${under}")
    endforeach()
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      set_target_properties(${target} PROPERTIES
                            CXX_LINKER_LAUNCHER "${within};${TESSARY_LINK_MEMORY}"
                            C_LINKER_LAUNCHER "${within};${TESSARY_LINK_MEMORY}")
    endif()
  endforeach()
endfunction()
