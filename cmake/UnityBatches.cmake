# The batches of a unity build (TESSARY_UNITY): each target's files are compiled eight at a
# time, each batch the files of one folder in the order of their names. Batching by folder keeps
# a file that is added, removed or compiled alone from reshuffling the batches of other folders,
# whose objects the compiler cache then still has.
#
# A file whose names clash with those of a neighbour in one batch (two helpers of the same name,
# each private to its file) is batched apart from its folder: cmake/UnityApart.txt lists those
# files, paths from the source folder, each line a batch of files that clash with none of each
# other (a file alone on its line is compiled alone).
set(TESSARY_UNITY_BATCH 8)

function(tessary_targets_in folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    tessary_targets_in(${child} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(tessary_unity_batches)
  # Each line of the list is one batch of its own: files that share no private name with each
  # other, though each does with a neighbour in its folder. A file alone on its line is compiled
  # alone.
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/UnityApart.txt lines REGEX "^[^#]")
  set(apart "")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(REPLACE " " ";" files "${line}")
    list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
    list(APPEND apart ${files})
    list(LENGTH files count)
    if(count GREATER 1)
      foreach(file IN LISTS files)
        set(apart_batch_${file} apart_${line_number})
      endforeach()
    endif()
  endforeach()
  tessary_targets_in(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(unity ${target} UNITY_BUILD)
    get_target_property(type ${target} TYPE)
    if(NOT unity OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    set(folders "")
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.(cpp|c)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      if(source IN_LIST apart)
        if(DEFINED apart_batch_${source})
          set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                      PROPERTIES UNITY_GROUP ${apart_batch_${source}})
        endif()
        continue()
      endif()
      get_filename_component(folder ${source} DIRECTORY)
      file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${folder})
      string(MAKE_C_IDENTIFIER "${name}" name)
      if(NOT DEFINED count_${name})
        set(count_${name} 0)
        list(APPEND folders ${name})
      endif()
      math(EXPR batch "${count_${name}} / ${TESSARY_UNITY_BATCH}")
      math(EXPR count_${name} "${count_${name}} + 1")
      set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                  PROPERTIES UNITY_GROUP ${name}_${batch})
    endforeach()
    foreach(name IN LISTS folders)
      unset(count_${name})
    endforeach()
  endforeach()
endfunction()
