# Install step: links the fallback fonts to the files of the font packages instead of copying them.
# Set before: KORVALIS_FONT_LINKS (the system's font files) and KORVALIS_FONT_FOLDER (relative to the
# prefix). Installed into /usr (the .deb), a link is relative, as Debian's policy wants within /usr.
set(folder "${CMAKE_INSTALL_PREFIX}/${KORVALIS_FONT_FOLDER}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${folder}")
foreach(target IN LISTS KORVALIS_FONT_LINKS)
  get_filename_component(name "${target}" NAME)
  set(link "$ENV{DESTDIR}${folder}/${name}")
  cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${target}" NORMALIZE inside)
  if(inside)
    file(RELATIVE_PATH target "${folder}" "${target}")
  endif()
  message(STATUS "Installing: ${link} -> ${target}")
  file(REMOVE "${link}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()
