# Conventions shared by every module, test program and benchmark.

# tessary_module(NAME [DEPENDS targets...])
# One static library per module built from every source file in its folder. The include root
# is Sources/, so headers are included as "Module/Area/File.h".
function(tessary_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/Sources)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# tessary_tests(MODULE [DEPENDS targets...])
# Files named *IntegrationTests.cpp form the module's integration program (label "integration"),
# every other *.cpp its unit program (label "unit"). Both carry the module's own label. Files in
# the sub-folders named after APART belong to neither: the module builds and runs them itself.
function(tessary_tests module)
  cmake_parse_arguments(ARG "" "" "DEPENDS;APART" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_APART)
    list(FILTER all EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  set(unit "")
  set(integration "")
  foreach(file IN LISTS all)
    if(file MATCHES "IntegrationTests\\.cpp$")
      list(APPEND integration ${file})
    else()
      list(APPEND unit ${file})
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY LABELS ${module})
  foreach(kind IN ITEMS unit integration)
    if(kind STREQUAL "unit")
      set(files ${unit})
      set(target ${module}Tests)
    else()
      set(files ${integration})
      set(target ${module}IntegrationTests)
    endif()
    if(files)
      add_executable(${target} ${files})
      target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} TestSupport GTest::gtest GTest::gmock
                            GTest::gtest_main)
      # The kind is the test's own label; the module's label comes from the folder, since
      # gtest_discover_tests cannot pass a list of labels.
      gtest_discover_tests(${target}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${kind})
    endif()
  endforeach()
endfunction()

# tessary_benchmark(MODULE [DEPENDS targets...])
# The module's Google Benchmark program, bench_<MODULE>, from every .cpp in its bench folder;
# built by the tests, run by hand. Google Benchmark's own main parses its usual flags.
function(tessary_benchmark module)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${module} ${sources})
  target_link_libraries(bench_${module} PRIVATE ${ARG_DEPENDS} benchmark::benchmark_main)
endfunction()

# tessary_fuzz_target(NAME [DEPENDS targets...])
# The libFuzzer program fuzz_NAME from fuzz_NAME.cpp in the module's fuzz folder, started from
# the seed documents in corpus/NAME/. Each becomes a test (label "fuzz") that runs the target
# briefly: a few thousand inputs or 20 seconds, whichever comes first. What it learns is kept in
# the build tree (corpus-NAME/), so later runs start from there; a crash leaves its input as
# crash-* beside it (timeout-* for one input that takes over 30 seconds). Only the fuzz build
# (TESSARY_FUZZ) has these targets; tools/fuzz.sh runs them for longer.
set(TESSARY_FUZZ_RUNS 4000 CACHE STRING "Inputs each fuzz target runs as a test")
set(TESSARY_FUZZ_SECONDS 20 CACHE STRING "Longest time each fuzz target runs as a test")
function(tessary_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${target}.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  set(learned ${CMAKE_CURRENT_BINARY_DIR}/corpus-${name})
  file(MAKE_DIRECTORY ${learned})
  add_test(NAME ${target}
           COMMAND ${target} -runs=${TESSARY_FUZZ_RUNS} -max_total_time=${TESSARY_FUZZ_SECONDS}
                   -timeout=30 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ ${learned} ${seeds})
  get_filename_component(module ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set_tests_properties(${target} PROPERTIES LABELS "fuzz;${module}")
endfunction()

# tessary_keyring_tests(PROGRAM SOURCES files... DEPENDS targets...)
# A test program over the desktop's keyring, run twice by Tests/OutputKit/Keyring/
# keyring-session.sh with a home of its own: its "Keyring" tests in a D-Bus session of their own
# with gnome-keyring-daemon, its "NoKeyring" tests with the session bus at a socket that does not
# exist. Both runs are labelled "integration" beside the module's folder label.
function(tessary_keyring_tests program)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  pkg_check_modules(KEYRING_TEST_SECRET REQUIRED IMPORTED_TARGET libsecret-1)
  find_program(DBUS_RUN_SESSION_PROGRAM dbus-run-session REQUIRED)
  find_program(GNOME_KEYRING_PROGRAM gnome-keyring-daemon REQUIRED)
  add_executable(${program} ${ARG_SOURCES})
  target_link_libraries(${program} PRIVATE ${ARG_DEPENDS} TestSupport GTest::gtest
                        GTest::gtest_main PkgConfig::KEYRING_TEST_SECRET)
  set(session ${CMAKE_SOURCE_DIR}/Tests/OutputKit/Keyring/keyring-session.sh)
  add_test(NAME ${program}.withKeyring
           COMMAND sh ${session} keyring $<TARGET_FILE:${program}> --gtest_filter=Keyring*)
  add_test(NAME ${program}.withoutKeyring
           COMMAND sh ${session} none $<TARGET_FILE:${program}> --gtest_filter=NoKeyring*)
  set_tests_properties(${program}.withKeyring ${program}.withoutKeyring
                       PROPERTIES LABELS integration)
endfunction()

# tessary_discovered_tests_apart(PROGRAM)
# Labels the tests GoogleTest discovers in PROGRAM "apart" beside "integration": ./test.sh runs
# them after all the others, three at once. A discovered test's labels can be set only once ctest
# has read the list the program printed, so a script of the folder's sets them then.
function(tessary_discovered_tests_apart program)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${program}_apart.cmake)
  file(WRITE ${script} "if(${program}_TESTS)\n"
       "  set_tests_properties(\${${program}_TESTS} PROPERTIES LABELS \"integration;apart\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Every target defined in a folder and the folders below it.
function(tessary_targets_in folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    tessary_targets_in(${child} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
