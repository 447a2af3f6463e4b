# Installing the game, and the Debian package made from the installed files.
#
#   cmake --install build --prefix P
#
# puts the program into P/games (the Debian place for games; -DKORVALIS_INSTALL_BINDIR=bin for P/bin) and
# everything else under P/share: the assets in share/korvalis/assets, the fallback fonts with their
# licences in share/korvalis/fonts, the menu entry, the icons, the AppStream metadata, the manual page and
# the licence in share/doc/korvalis. The program finds its assets through the relative path from its own
# folder to share/korvalis, so the prefix can be moved as a whole.
#
# scripts/package.sh makes the .deb (CPack, below) and the portable archive from these rules.

include(GNUInstallDirs)

set(KORVALIS_INSTALL_BINDIR games CACHE STRING "Folder of the program under the install prefix (games or bin)")
set(KORVALIS_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/korvalis)
# The AppStream component id is the menu entry's name, as AppStream allows for a desktop application
# without a domain of its own; the window's Wayland app_id is the same, so docks find the entry and icon.
set(KORVALIS_APP_ID "korvalis")
set(KORVALIS_MAINTAINER "The Korvalis developers <korvalis@example.org>" CACHE STRING
  "Maintainer of the .deb: Name <address>")
# A distribution's package links the fallback fonts to its font packages instead of shipping copies, and
# installs its own copyright file and changelog.
option(KORVALIS_SYSTEM_FONTS "Install the fallback fonts as links to Debian's font packages" OFF)
option(KORVALIS_INSTALL_DOCS "Install the copyright file and the changelog into share/doc/korvalis" ON)

# Installed folders get the usual modes whatever the umask of the machine that installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# What the program needs to know of the layout and of itself.
file(RELATIVE_PATH _korvalis_data_from_program
  "${CMAKE_INSTALL_PREFIX}/${KORVALIS_INSTALL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${KORVALIS_INSTALL_DATADIR}")
target_compile_definitions(korvalis_app PRIVATE KORVALIS_INSTALLED_DATA="${_korvalis_data_from_program}")

# --- The files made from templates --------------------------------------------------------------------
set(_korvalis_linux ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux)
set(_korvalis_made ${CMAKE_BINARY_DIR}/packaging)
configure_file(${_korvalis_linux}/korvalis.metainfo.xml.in ${_korvalis_made}/${KORVALIS_APP_ID}.metainfo.xml @ONLY)
configure_file(${_korvalis_linux}/korvalis.6.in ${_korvalis_made}/korvalis.6 @ONLY)
configure_file(${_korvalis_linux}/changelog.in ${_korvalis_made}/changelog @ONLY)
# Debian wants the manual page and the changelog compressed, without a time stamp in the header.
find_program(KORVALIS_GZIP gzip)
set(_korvalis_manual ${_korvalis_made}/korvalis.6)
set(_korvalis_changelog ${_korvalis_made}/changelog)
if(KORVALIS_GZIP)
  foreach(name korvalis.6 changelog)
    execute_process(COMMAND ${KORVALIS_GZIP} -9 -n -c ${_korvalis_made}/${name}
      OUTPUT_FILE ${_korvalis_made}/${name}.gz RESULT_VARIABLE _korvalis_gzip_result)
    if(NOT _korvalis_gzip_result EQUAL 0)
      message(FATAL_ERROR "gzip could not compress ${_korvalis_made}/${name}")
    endif()
  endforeach()
  set(_korvalis_manual ${_korvalis_made}/korvalis.6.gz)
  set(_korvalis_changelog ${_korvalis_made}/changelog.gz)
endif()

# --- Install rules ------------------------------------------------------------------------------------
install(TARGETS korvalis RUNTIME DESTINATION ${KORVALIS_INSTALL_BINDIR})
install(FILES ${KORVALIS_ASSET_FILES} DESTINATION ${KORVALIS_INSTALL_DATADIR}/assets)
# The fallback fonts, for a desktop whose fontconfig offers no face with Russian letters: copies with their
# licences, or links to the files of the font packages (the .deb). A link inside /usr is relative, as
# Debian's policy asks; into another prefix it names the system's file.
if(KORVALIS_SYSTEM_FONTS)
  install(CODE "set(KORVALIS_FONT_LINKS \"${KORVALIS_FONT_SOURCES}\")
set(KORVALIS_FONT_FOLDER \"${KORVALIS_INSTALL_DATADIR}/fonts\")")
  install(SCRIPT ${_korvalis_linux}/font_links.cmake)
else()
  install(FILES ${KORVALIS_FONT_FILES} DESTINATION ${KORVALIS_INSTALL_DATADIR}/fonts)
endif()

# The menu entry names the program by its full path, which is known only when installing (the prefix
# given to cmake --install, or /usr inside the package). A path with characters the entry's Exec key
# treats specially is quoted and escaped as the Desktop Entry rules ask.
install(CODE "set(KORVALIS_ENTRY_TEMPLATE \"${_korvalis_linux}/korvalis.desktop.in\")
set(KORVALIS_ENTRY_PROGRAM \"${KORVALIS_INSTALL_BINDIR}/korvalis\")
set(KORVALIS_ENTRY_FOLDER \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(SCRIPT ${_korvalis_linux}/desktop_entry.cmake)

foreach(size 48 128 256)
  if(size EQUAL 256)
    set(picture ${KORVALIS_ASSET_OUTPUT_DIR}/icon.png)
  else()
    set(picture ${KORVALIS_ASSET_OUTPUT_DIR}/icon-${size}.png)
  endif()
  install(FILES ${picture} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME korvalis.png)
endforeach()
install(FILES ${KORVALIS_ASSET_SOURCE_DIR}/src/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME korvalis.svg)
install(FILES ${_korvalis_made}/${KORVALIS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_korvalis_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(KORVALIS_INSTALL_DOCS)
  install(FILES ${_korvalis_linux}/copyright ${_korvalis_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvalis)
endif()

# --- The Debian package -------------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME korvalis)
set(CPACK_PACKAGE_VENDOR "The Korvalis developers")
set(CPACK_PACKAGE_CONTACT "${KORVALIS_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one December of a first-year student on a C++ course")
# Lines of the long description stay under 80 columns, as Debian asks.
set(CPACK_PACKAGE_DESCRIPTION
  "Korvalis is a single-player game in Russian and English about one December
in the life of a first-year student on a C++ course, from Tuesday
1 December to the exam on the 28th. The player spends the student's hours
on lectures, homework, a personal project, the course chat, meals, sleep
and part-time work, while energy, satiety, sanity and money must not run
out. The month ends with a grade and one of several endings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the program is linked with come from dpkg-shlibdeps. GLFW and raylib open the rest
# themselves at run time: on X11 OpenGL through GLX and the X extensions (monitors, cursors, raw mouse
# input); on Wayland the client, cursor and EGL window libraries, xkbcommon for the keyboard, libdecor for
# the window's frame and EGL; and the sound systems, without which the game is silent. DejaVu alone has
# every glyph the game draws (it also lends Noto the signs Noto lacks), so it is the font the package
# needs; the Noto faces, which the game prefers when they are there, are recommended. On a compositor that
# draws no window frames itself (GNOME's), libdecor needs one of its plugins for a title bar.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libgl1, libegl1, libxcursor1, libxext6, libxi6, libxinerama1, libxrandr2, libxrender1, libwayland-client0, libwayland-cursor0, libwayland-egl1, libxkbcommon0, libdecor-0-0, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-noto-core, fonts-noto-mono, libasound2 | libpulse0, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1-gtk")
include(CPack)
