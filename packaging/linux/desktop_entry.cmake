# Install step: writes the menu entry with the program's full path under the prefix being installed to.
# Set before: KORVALIS_ENTRY_TEMPLATE (the .desktop template), KORVALIS_ENTRY_PROGRAM and
# KORVALIS_ENTRY_FOLDER (relative to the prefix).
set(exec "${CMAKE_INSTALL_PREFIX}/${KORVALIS_ENTRY_PROGRAM}")
if(exec MATCHES "[^A-Za-z0-9/._+-]")
  # A path with spaces or signs is quoted; inside the quotes ", `, $ and \ take a backslash, and the
  # entry's own string rules then double every backslash.
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")  # a lone % would start a field code
set(KORVALIS_EXEC "${exec}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KORVALIS_ENTRY_FOLDER}/korvalis.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${KORVALIS_ENTRY_TEMPLATE}" "${entry}" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
