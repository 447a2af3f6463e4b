# The program's outside libraries, as two targets the rest of the build links to:
#   korvalis_raylib      raylib (5.5 or newer, desktop GLFW back end, audio) and what it needs to link
#   korvalis_fontconfig  fontconfig (picks the system fonts) and freetype (the font tests read faces with it)
#
# An installed raylib is preferred (a CMake package, then pkg-config). Otherwise the one that
# scripts/setup-deps.sh built from Debian's source packages into KORVALIS_DEPS_PREFIX is used.

set(KORVALIS_RAYLIB_MIN 5.5)

# Windows (cross-built with cmake/mingw-w64-x86_64.cmake): raylib and GLFW from the prefix that
# scripts/setup-windows.sh builds, the system's own OpenGL, GDI and multimedia libraries, and no fontconfig:
# there the fonts are chosen by file.
if(WIN32)
  find_package(raylib ${KORVALIS_RAYLIB_MIN} CONFIG REQUIRED PATHS "${KORVALIS_DEPS_PREFIX}" NO_DEFAULT_PATH)
  find_package(glfw3 3.4 CONFIG REQUIRED PATHS "${KORVALIS_DEPS_PREFIX}" NO_DEFAULT_PATH)
  add_library(korvalis_raylib INTERFACE)
  target_link_libraries(korvalis_raylib INTERFACE raylib glfw opengl32 gdi32 winmm)
  # GLFW is linked by name: the game may chain its own callbacks to the window's (app/input_events.cpp).
  target_compile_definitions(korvalis_raylib INTERFACE KORVALIS_WINDOW_EVENTS)
  add_library(korvalis_fontconfig INTERFACE)
  message(STATUS "raylib ${raylib_VERSION} for Windows (${raylib_DIR})")
  return()
endif()

if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_korvalis_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(_korvalis_cache "$ENV{HOME}/.cache")
endif()
set(KORVALIS_DEPS_PREFIX "${_korvalis_cache}/korvalis-deps/prefix" CACHE PATH
  "Where scripts/setup-deps.sh installs raylib and GLFW when the system has no raylib")
# A build folder configured again with another prefix must not keep the packages found in the old one.
if(NOT KORVALIS_DEPS_PREFIX_USED STREQUAL KORVALIS_DEPS_PREFIX)
  unset(raylib_DIR CACHE)
  unset(glfw3_DIR CACHE)
endif()
set(KORVALIS_DEPS_PREFIX_USED "${KORVALIS_DEPS_PREFIX}" CACHE INTERNAL "the prefix of the last configure")

set(_korvalis_install_hint
  "Run ./scripts/setup-deps.sh (Debian), or install raylib ${KORVALIS_RAYLIB_MIN} or newer with GLFW 3.4+ \
from your distribution (newer Debian: libraylib-dev, Fedora: raylib-devel, Arch: raylib) and configure again. \
A raylib installed elsewhere is found through -DCMAKE_PREFIX_PATH=<its prefix>.")

find_package(PkgConfig)
if(NOT PKG_CONFIG_FOUND)
  message(FATAL_ERROR "pkg-config was not found. Install it (Debian: apt-get install pkg-config) "
    "or run ./scripts/setup-deps.sh.")
endif()
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL QUIET)
find_package(X11 QUIET)
find_package(Threads REQUIRED)

# --- raylib -----------------------------------------------------------------------------------------
set(_korvalis_raylib_libs "")
set(_korvalis_raylib_from_prefix OFF)
set(_korvalis_glfw_linked OFF)

# 1. An installed CMake package (also what a cached raylib_DIR from an earlier configure points to).
find_package(raylib ${KORVALIS_RAYLIB_MIN} CONFIG QUIET)
if(raylib_FOUND AND TARGET raylib)
  set(_korvalis_raylib_libs raylib)
  set(_korvalis_raylib_where "${raylib_DIR}")
  cmake_path(IS_PREFIX KORVALIS_DEPS_PREFIX "${raylib_DIR}" NORMALIZE _korvalis_raylib_from_prefix)
endif()

# 2. An installed pkg-config module.
if(NOT _korvalis_raylib_libs)
  pkg_check_modules(KORVALIS_RAYLIB_PC QUIET IMPORTED_TARGET raylib>=${KORVALIS_RAYLIB_MIN})
  if(KORVALIS_RAYLIB_PC_FOUND)
    set(_korvalis_raylib_libs PkgConfig::KORVALIS_RAYLIB_PC)
    set(raylib_VERSION "${KORVALIS_RAYLIB_PC_VERSION}")
    set(_korvalis_raylib_where "pkg-config")
    # A static raylib built against a separate GLFW names it only privately.
    pkg_check_modules(KORVALIS_GLFW_PC QUIET IMPORTED_TARGET glfw3>=3.4)
    if(KORVALIS_GLFW_PC_FOUND AND KORVALIS_RAYLIB_PC_LINK_LIBRARIES MATCHES "\\.a$")
      list(APPEND _korvalis_raylib_libs PkgConfig::KORVALIS_GLFW_PC)
      set(_korvalis_glfw_linked ON)
    endif()
  endif()
endif()

# 3. The one built by scripts/setup-deps.sh.
if(NOT _korvalis_raylib_libs)
  find_package(raylib ${KORVALIS_RAYLIB_MIN} CONFIG QUIET PATHS "${KORVALIS_DEPS_PREFIX}" NO_DEFAULT_PATH)
  if(raylib_FOUND AND TARGET raylib)
    set(_korvalis_raylib_libs raylib)
    set(_korvalis_raylib_where "${raylib_DIR}")
    set(_korvalis_raylib_from_prefix ON)
  endif()
endif()

if(NOT _korvalis_raylib_libs)
  message(FATAL_ERROR "raylib ${KORVALIS_RAYLIB_MIN} or newer was not found. ${_korvalis_install_hint}")
endif()

# That build is static and, like raylib's own exported package, does not carry GLFW or the system
# libraries along, so they are named here.
if(_korvalis_raylib_from_prefix)
  find_package(glfw3 3.4 CONFIG QUIET PATHS "${KORVALIS_DEPS_PREFIX}" NO_DEFAULT_PATH)
  if(NOT TARGET glfw)
    message(FATAL_ERROR "raylib in ${KORVALIS_DEPS_PREFIX} has no GLFW 3.4+ beside it. "
      "Remove that folder and run ./scripts/setup-deps.sh again.")
  endif()
  list(APPEND _korvalis_raylib_libs glfw)
  set(_korvalis_glfw_linked ON)
endif()
if(NOT TARGET OpenGL::GL)
  message(FATAL_ERROR "The OpenGL development files were not found. "
    "Install them (Debian: apt-get install libgl-dev) or run ./scripts/setup-deps.sh.")
endif()
list(APPEND _korvalis_raylib_libs OpenGL::GL)
if(TARGET X11::X11)
  list(APPEND _korvalis_raylib_libs X11::X11)
endif()
list(APPEND _korvalis_raylib_libs Threads::Threads ${CMAKE_DL_LIBS} m)

# The game speaks to GLFW itself for two things raylib does not offer: the window's Wayland app_id and
# the choice of X11 where no Wayland session can exist (src/app/window_identity.cpp, platform_linux.cpp).
# How it reaches raylib's window creation depends on how raylib is linked: statically, the linker wraps
# raylib's call (WRAP); as a shared library, the program's own glfwCreateWindow comes first (INTERPOSE).
set(KORVALIS_GLFW_HOOK "")
if(_korvalis_raylib_from_prefix)
  set(KORVALIS_GLFW_HOOK WRAP)
else()
  set(_korvalis_raylib_static OFF)
  if(TARGET raylib)
    get_target_property(_korvalis_raylib_type raylib TYPE)
    if(_korvalis_raylib_type STREQUAL "STATIC_LIBRARY")
      set(_korvalis_raylib_static ON)
    endif()
  elseif(KORVALIS_RAYLIB_PC_LINK_LIBRARIES MATCHES "\\.a(;|$)")
    set(_korvalis_raylib_static ON)
  endif()
  if(NOT TARGET PkgConfig::KORVALIS_GLFW_PC)
    pkg_check_modules(KORVALIS_GLFW_PC QUIET IMPORTED_TARGET glfw3>=3.4)
  endif()
  if(TARGET PkgConfig::KORVALIS_GLFW_PC)
    if(NOT PkgConfig::KORVALIS_GLFW_PC IN_LIST _korvalis_raylib_libs)
      list(APPEND _korvalis_raylib_libs PkgConfig::KORVALIS_GLFW_PC)
    endif()
    set(_korvalis_glfw_linked ON)
    if(_korvalis_raylib_static)
      set(KORVALIS_GLFW_HOOK WRAP)
    else()
      set(KORVALIS_GLFW_HOOK INTERPOSE)
    endif()
  else()
    message(STATUS "GLFW's development files were not found: the window gets no Wayland app_id")
  endif()
endif()

add_library(korvalis_raylib INTERFACE)
target_link_libraries(korvalis_raylib INTERFACE ${_korvalis_raylib_libs})
# Where GLFW is linked by name the game chains its own callbacks to the window's (app/input_events.cpp);
# a raylib that keeps its GLFW inside is read frame by frame instead.
if(_korvalis_glfw_linked)
  target_compile_definitions(korvalis_raylib INTERFACE KORVALIS_WINDOW_EVENTS)
endif()
message(STATUS "raylib ${raylib_VERSION} (${_korvalis_raylib_where})")

# --- fontconfig and freetype ------------------------------------------------------------------------
pkg_check_modules(KORVALIS_FONTCONFIG_PC QUIET IMPORTED_TARGET fontconfig freetype2)
if(NOT KORVALIS_FONTCONFIG_PC_FOUND)
  message(FATAL_ERROR "fontconfig and freetype were not found through pkg-config. "
    "Install them (Debian: apt-get install libfontconfig-dev libfreetype-dev) or run ./scripts/setup-deps.sh.")
endif()
add_library(korvalis_fontconfig INTERFACE)
target_link_libraries(korvalis_fontconfig INTERFACE PkgConfig::KORVALIS_FONTCONFIG_PC)
