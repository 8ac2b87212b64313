# cmake -DKIT=<Sources/QovVovividir/Kit> -DSOURCES=<Sources> -P KitIncludes.cmake
# Fails when a file of the kit includes a header of ours outside the kit, Platform and
# StreamBase, the modules its library links: the kit depends on no studio or engine type, and
# on no room of the views, although the shared include root would show it their headers.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files ${KIT}/*.h ${KIT}/*.cpp)
file(GLOB modules RELATIVE ${SOURCES} ${SOURCES}/*)
set(wrong "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" name "${line}")
    string(REGEX REPLACE "/.*" "" first "${name}")
    if(name MATCHES "^(QovVovividir/Kit|Platform|StreamBase)/")
      continue()
    endif()
    if(line MATCHES "\"" OR (name MATCHES "/" AND first IN_LIST modules))
      string(APPEND wrong "\n  ${file}: ${name}")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "The kit may include only the kit, Platform and StreamBase:${wrong}")
endif()
