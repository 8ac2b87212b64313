# countdown_test_fonts(TARGET)
# The six countdown faces for test and fuzz programs, made from Debian's fonts as WOFF2 files
# under the names the countdown fonts look for; two of them are variable faces with a weight
# axis. TARGET is built after them and knows their folder as TESSARY_COUNTDOWN_TEST_FONTS.
function(countdown_test_fonts target)
  set(countdown_fonts ${CMAKE_BINARY_DIR}/Fonts/Countdown)
  if(NOT TARGET CountdownTestFonts)
    find_program(WOFF2_COMPRESS woff2_compress REQUIRED)
    set(countdown_font_sources
      "anton-latin-400-normal=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
      "marcellus-latin-400-normal=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
      "outfit-latin-wght-normal=/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf"
      "bebas-neue-latin-400-normal=/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"
      "playfair-display-latin-wght-normal=/usr/share/fonts/truetype/inter-vf/InterDisplay-roman.var.ttf"
      "dancing-script-latin-wght-normal=/usr/share/fonts/opentype/dancingscript/DancingScript-Regular.otf")
    set(countdown_font_files "")
    foreach(entry IN LISTS countdown_font_sources)
      string(REPLACE "=" ";" parts "${entry}")
      list(GET parts 0 name)
      list(GET parts 1 source)
      get_filename_component(extension ${source} LAST_EXT)
      add_custom_command(
        OUTPUT ${countdown_fonts}/${name}.woff2
        COMMAND ${CMAKE_COMMAND} -E make_directory ${countdown_fonts}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${countdown_fonts}/${name}${extension}
        COMMAND ${WOFF2_COMPRESS} ${countdown_fonts}/${name}${extension}
        COMMAND ${CMAKE_COMMAND} -E remove ${countdown_fonts}/${name}${extension}
        DEPENDS ${source}
        VERBATIM)
      list(APPEND countdown_font_files ${countdown_fonts}/${name}.woff2)
    endforeach()
    add_custom_target(CountdownTestFonts DEPENDS ${countdown_font_files})
  endif()
  add_dependencies(${target} CountdownTestFonts)
  target_compile_definitions(${target} PRIVATE TESSARY_COUNTDOWN_TEST_FONTS="${countdown_fonts}")
endfunction()
