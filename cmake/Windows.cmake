# The Windows program: korvalis.exe with its icon, version information and manifest, the free fallback
# fonts beside it, and the zip that players unpack anywhere. Included from the top CMakeLists.txt when
# cross-building with cmake/mingw-w64-x86_64.cmake.
#
#   korvalis.exe                        GUI subsystem, statically linked (only system DLLs); the build
#                                       folder keeps it with its symbols, the zip and installer stripped
#   fonts/                              Noto and DejaVu faces with their licences, from Debian's packages
#   Korvalis-<version>-windows-x64.zip  Korvalis/ with korvalis.exe, assets/, fonts/, LICENSE and README.txt
#   Korvalis-<version>-windows-x64-setup.exe  the same as a per-user installer (when makensis is there)

set(KORVALIS_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)

# The Windows game is always self-contained: no installed layout to look for beside it.
target_compile_definitions(korvalis_app PRIVATE KORVALIS_INSTALLED_DATA="")
file(MAKE_DIRECTORY ${KORVALIS_WINDOWS_DIR})

# --- The icon: every size a Windows desktop asks for, drawn from the same SVG as the window icon -----
find_program(KORVALIS_ICOTOOL icotool)
if(NOT KORVALIS_ICOTOOL)
  message(FATAL_ERROR "icotool was not found; it makes the program icon. "
    "Install Debian's package icoutils or run scripts/setup-windows.sh.")
endif()
# 20 and 40 are the small and large icons at 125 % display scaling.
set(KORVALIS_ICON_SIZES 16 20 24 32 40 48 64 128 256)
set(KORVALIS_ICON_PICTURES)
set(KORVALIS_ICON_ARGUMENTS)
foreach(size ${KORVALIS_ICON_SIZES})
  set(picture ${KORVALIS_WINDOWS_DIR}/icon-${size}.png)
  add_custom_command(
    OUTPUT ${picture}
    COMMAND ${KORVALIS_RSVG_CONVERT} --width=${size} --height=${size} --format=png
            --output=${picture}.part ${CMAKE_SOURCE_DIR}/assets/src/icon.svg
    COMMAND ${CMAKE_COMMAND} -E rename ${picture}.part ${picture}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/src/icon.svg
    COMMENT "Rendering the ${size} px program icon"
    VERBATIM)
  list(APPEND KORVALIS_ICON_PICTURES ${picture})
  # The 256 px picture is stored as PNG inside the .ico, as Windows expects for that size.
  if(size EQUAL 256)
    list(APPEND KORVALIS_ICON_ARGUMENTS --raw=${picture})
  else()
    list(APPEND KORVALIS_ICON_ARGUMENTS ${picture})
  endif()
endforeach()
set(KORVALIS_ICO ${KORVALIS_WINDOWS_DIR}/korvalis.ico)
add_custom_command(
  OUTPUT ${KORVALIS_ICO}
  COMMAND ${KORVALIS_ICOTOOL} --create --output=${KORVALIS_ICO}.part ${KORVALIS_ICON_ARGUMENTS}
  COMMAND ${CMAKE_COMMAND} -E rename ${KORVALIS_ICO}.part ${KORVALIS_ICO}
  DEPENDS ${KORVALIS_ICON_PICTURES}
  COMMENT "Making korvalis.ico"
  VERBATIM)
add_custom_target(korvalis_icon DEPENDS ${KORVALIS_ICO})

# --- Resources: icon 101, version information, the manifest -----------------------------------------
set(KORVALIS_VERSION_QUAD ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
set(KORVALIS_VERSION_QUAD_DOTS ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(KORVALIS_MANIFEST ${KORVALIS_WINDOWS_DIR}/korvalis.manifest)
configure_file(${CMAKE_SOURCE_DIR}/cmake/korvalis.manifest.in ${KORVALIS_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/korvalis.rc.in ${KORVALIS_WINDOWS_DIR}/korvalis.rc @ONLY)
target_sources(korvalis PRIVATE ${KORVALIS_WINDOWS_DIR}/korvalis.rc)
set_source_files_properties(${KORVALIS_WINDOWS_DIR}/korvalis.rc PROPERTIES
  OBJECT_DEPENDS "${KORVALIS_ICO};${KORVALIS_MANIFEST}")
add_dependencies(korvalis korvalis_icon)
# No console window; the diagnostic modes write their report files all the same.
set_target_properties(korvalis PROPERTIES WIN32_EXECUTABLE ON)

# --- The fallback fonts, copied from Debian's font packages with their licences ----------------------
include(${CMAKE_CURRENT_LIST_DIR}/FallbackFonts.cmake)

# --- The zip and the installer ------------------------------------------------------------------------
# Both are made from one staged copy of what a player gets: Korvalis/ with the program (stripped), assets/,
# fonts/, the licence and a short README.txt.
set(KORVALIS_ZIP_NAME Korvalis-${PROJECT_VERSION}-windows-x64.zip)
set(KORVALIS_ZIP ${CMAKE_BINARY_DIR}/${KORVALIS_ZIP_NAME})
set(_stage ${KORVALIS_WINDOWS_DIR}/stage)
set(_staged ${KORVALIS_WINDOWS_DIR}/stage.stamp)
find_program(KORVALIS_MINGW_STRIP NAMES x86_64-w64-mingw32-strip)
if(NOT KORVALIS_MINGW_STRIP)
  message(FATAL_ERROR "x86_64-w64-mingw32-strip was not found (Debian's binutils-mingw-w64-x86-64).")
endif()
set(KORVALIS_WINDOWS_README ${KORVALIS_WINDOWS_DIR}/README.txt)
configure_file(${CMAKE_SOURCE_DIR}/cmake/README-windows.txt.in ${KORVALIS_WINDOWS_README} @ONLY NEWLINE_STYLE CRLF)
# Who made each part and under which licence: the same file as the Linux packages', in Windows' line ends.
set(KORVALIS_WINDOWS_COPYRIGHT ${KORVALIS_WINDOWS_DIR}/COPYRIGHT.txt)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/copyright ${KORVALIS_WINDOWS_COPYRIGHT} @ONLY NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${_staged}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}/Korvalis
  COMMAND ${KORVALIS_MINGW_STRIP} --strip-all -o ${_stage}/Korvalis/korvalis.exe $<TARGET_FILE:korvalis>
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KORVALIS_ASSET_OUTPUT_DIR} ${_stage}/Korvalis/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KORVALIS_FONT_OUTPUT_DIR} ${_stage}/Korvalis/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${_stage}/Korvalis/LICENSE
  COMMAND ${CMAKE_COMMAND} -E copy ${KORVALIS_WINDOWS_COPYRIGHT} ${_stage}/Korvalis/COPYRIGHT.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${KORVALIS_WINDOWS_README} ${_stage}/Korvalis/README.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${_staged}
  DEPENDS korvalis korvalis_assets korvalis_fonts ${KORVALIS_ASSET_FILES} ${KORVALIS_FONT_FILES}
          ${CMAKE_SOURCE_DIR}/LICENSE ${KORVALIS_WINDOWS_README} ${KORVALIS_WINDOWS_COPYRIGHT}
  COMMENT "Staging the Windows game"
  VERBATIM)
# One target owns the staging, so that the zip and the installer never run it twice at once.
add_custom_target(korvalis_stage DEPENDS ${_staged})
add_custom_command(
  OUTPUT ${KORVALIS_ZIP}
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${_stage} -DNAME=Korvalis -DZIP=${KORVALIS_ZIP} -DSOURCE=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/ZipFolder.cmake
  DEPENDS ${_staged} ${CMAKE_SOURCE_DIR}/cmake/ZipFolder.cmake
  COMMENT "Packing ${KORVALIS_ZIP_NAME}"
  VERBATIM)
add_custom_target(korvalis_zip ALL DEPENDS ${KORVALIS_ZIP})
add_dependencies(korvalis_zip korvalis_stage)

# The installer, when Debian's NSIS is at hand (scripts/setup-windows.sh installs it).
find_program(KORVALIS_MAKENSIS makensis)
if(KORVALIS_MAKENSIS)
  set(KORVALIS_SETUP ${CMAKE_BINARY_DIR}/Korvalis-${PROJECT_VERSION}-windows-x64-setup.exe)
  set(KORVALIS_STAGE ${_stage}/Korvalis)
  # The wizards' side picture (164 x 314, a BMP as NSIS wants): the room's window cut from the room
  # picture, with the plum of the title bar behind anything transparent. Netpbm converts.
  foreach(tool pngtopnm pamcut ppmtobmp)
    find_program(KORVALIS_${tool} ${tool})
    if(NOT KORVALIS_${tool})
      message(FATAL_ERROR "${tool} was not found; it makes the installer's picture. "
        "Install Debian's package netpbm or run scripts/setup-windows.sh.")
    endif()
  endforeach()
  set(KORVALIS_INSTALLER_PICTURE ${KORVALIS_WINDOWS_DIR}/installer-side.bmp)
  add_custom_command(
    OUTPUT ${KORVALIS_INSTALLER_PICTURE}
    COMMAND ${KORVALIS_RSVG_CONVERT} --width=558 --height=314 --format=png
            --output=${KORVALIS_WINDOWS_DIR}/installer-room.png ${CMAKE_SOURCE_DIR}/assets/src/room.svg
    COMMAND sh -c "\"$0\" -mix -background '#322037' \"$3\" | \"$1\" -left 250 -width 164 | \"$2\" -bpp 24 >\"$4.part\" && mv \"$4.part\" \"$4\""
            ${KORVALIS_pngtopnm} ${KORVALIS_pamcut} ${KORVALIS_ppmtobmp}
            ${KORVALIS_WINDOWS_DIR}/installer-room.png ${KORVALIS_INSTALLER_PICTURE}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/src/room.svg
    COMMENT "Making the installer's side picture"
    VERBATIM)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/korvalis.nsi.in ${KORVALIS_WINDOWS_DIR}/korvalis.nsi @ONLY)
  add_custom_command(
    OUTPUT ${KORVALIS_SETUP}
    COMMAND ${KORVALIS_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${KORVALIS_WINDOWS_DIR}/korvalis.nsi
    DEPENDS ${_staged} ${KORVALIS_WINDOWS_DIR}/korvalis.nsi ${KORVALIS_ICO} ${KORVALIS_INSTALLER_PICTURE}
    COMMENT "Making the installer Korvalis-${PROJECT_VERSION}-windows-x64-setup.exe"
    VERBATIM)
  add_custom_target(korvalis_setup ALL DEPENDS ${KORVALIS_SETUP})
  add_dependencies(korvalis_setup korvalis_stage)
else()
  message(STATUS "makensis was not found: no Windows installer (the zip is made all the same)")
endif()
