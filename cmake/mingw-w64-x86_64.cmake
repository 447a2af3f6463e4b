# Cross-building the Windows program on Debian with mingw-w64 (64-bit, POSIX threads):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DKORVALIS_DEPS_PREFIX=$HOME/.cache/korvalis-deps/prefix-mingw
# scripts/setup-windows.sh installs the compilers and builds raylib, GLFW and GoogleTest into that prefix;
# scripts/test-windows.sh does all of this and runs the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_korvalis_mingw x86_64-w64-mingw32)
# The POSIX-threads flavour: std::thread and std::mutex need it, and libwinpthread links in statically.
set(CMAKE_C_COMPILER ${_korvalis_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_korvalis_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_korvalis_mingw}-windres)
set(CMAKE_AR ${_korvalis_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_korvalis_mingw}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${_korvalis_mingw})
if(KORVALIS_DEPS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KORVALIS_DEPS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine through a small wrapper that picks the test Wine prefix and keeps Wine quiet.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
