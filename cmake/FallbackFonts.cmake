# The fallback fonts, copied from Debian's font packages with their licences at build time (never kept in
# the repository) into fonts/ in the build folder, beside the program and its assets. The Windows build
# draws with them where the Windows faces are missing, the Linux build where fontconfig offers no face
# with Russian letters. Sets KORVALIS_FONT_FILES and the target korvalis_fonts.
set(KORVALIS_FONT_OUTPUT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(KORVALIS_FONT_FILES)
# The installed files the fonts come from (not their licences), for a package that links to them.
set(KORVALIS_FONT_SOURCES)
# korvalis_ship_file(<installed file> <name beside the program in fonts/> <Debian package>)
function(korvalis_ship_file source name package)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing. Install Debian's package ${package} "
      "or run the set-up script (scripts/setup-deps.sh, scripts/setup-windows.sh).")
  endif()
  set(result ${KORVALIS_FONT_OUTPUT_DIR}/${name})
  add_custom_command(
    OUTPUT ${result}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVALIS_FONT_OUTPUT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${result}
    DEPENDS ${source}
    COMMENT "Copying fonts/${name}"
    VERBATIM)
  set(KORVALIS_FONT_FILES ${KORVALIS_FONT_FILES} ${result} PARENT_SCOPE)
  if(name MATCHES "\\.ttf$")
    set(KORVALIS_FONT_SOURCES ${KORVALIS_FONT_SOURCES} ${source} PARENT_SCOPE)
  endif()
endfunction()
set(_noto /usr/share/fonts/truetype/noto)
set(_dejavu /usr/share/fonts/truetype/dejavu)
korvalis_ship_file(${_noto}/NotoSans-Regular.ttf NotoSans-Regular.ttf fonts-noto-core)
korvalis_ship_file(${_noto}/NotoSans-Bold.ttf NotoSans-Bold.ttf fonts-noto-core)
korvalis_ship_file(${_noto}/NotoSansMono-Bold.ttf NotoSansMono-Bold.ttf fonts-noto-mono)
korvalis_ship_file(${_dejavu}/DejaVuSans.ttf DejaVuSans.ttf fonts-dejavu-core)
korvalis_ship_file(${_dejavu}/DejaVuSans-Bold.ttf DejaVuSans-Bold.ttf fonts-dejavu-core)
korvalis_ship_file(${_dejavu}/DejaVuSansMono-Bold.ttf DejaVuSansMono-Bold.ttf fonts-dejavu-core)
korvalis_ship_file(/usr/share/doc/fonts-noto-core/copyright LICENSE-NotoSans.txt fonts-noto-core)
korvalis_ship_file(/usr/share/doc/fonts-noto-mono/copyright LICENSE-NotoSansMono.txt fonts-noto-mono)
korvalis_ship_file(/usr/share/doc/fonts-dejavu-core/copyright LICENSE-DejaVu.txt fonts-dejavu-core)
add_custom_target(korvalis_fonts ALL DEPENDS ${KORVALIS_FONT_FILES})
add_dependencies(korvalis korvalis_fonts)
