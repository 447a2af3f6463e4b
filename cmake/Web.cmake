# The browser build: the page korvalis.html with korvalis.js, korvalis.wasm and korvalis.data, built with
# emscripten (configure through emcmake, see scripts/web-test.sh). Included by the top CMakeLists.txt in
# place of cmake/Dependencies.cmake when the compiler is emscripten.
#
#   korvalis_raylib      raylib for the web (PLATFORM=Web, emscripten's GLFW), built by scripts/setup-web.sh
#                        from Debian's raylib source package into KORVALIS_WEB_PREFIX
#   korvalis_fontconfig  empty: the page carries its fonts in korvalis.data and picks them by name
#   korvalis_web_page(<target>)  the link options, the page shell and the packed files of the page

if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_korvalis_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(_korvalis_cache "$ENV{HOME}/.cache")
endif()
set(KORVALIS_WEB_PREFIX "${_korvalis_cache}/korvalis-deps/prefix-web" CACHE PATH
  "Where scripts/setup-web.sh installs raylib built for the web")

find_library(KORVALIS_WEB_RAYLIB NAMES raylib PATHS "${KORVALIS_WEB_PREFIX}/lib" NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT KORVALIS_WEB_RAYLIB OR NOT EXISTS "${KORVALIS_WEB_PREFIX}/include/raylib.h")
  message(FATAL_ERROR "raylib for the web was not found in ${KORVALIS_WEB_PREFIX}. "
    "Run ./scripts/setup-web.sh (it builds it from Debian's raylib source package) and configure again.")
endif()

# The game throws and catches (a damaged content file, the self-check's failures): emscripten turns
# exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(korvalis_raylib INTERFACE)
target_include_directories(korvalis_raylib SYSTEM INTERFACE "${KORVALIS_WEB_PREFIX}/include")
target_link_libraries(korvalis_raylib INTERFACE "${KORVALIS_WEB_RAYLIB}")
target_link_options(korvalis_raylib INTERFACE -sUSE_GLFW=3)
# emscripten's GLFW takes the game's own callbacks beside raylib's (app/input_events.cpp).
target_compile_definitions(korvalis_raylib INTERFACE KORVALIS_WINDOW_EVENTS)
add_library(korvalis_fontconfig INTERFACE)
# The page runs on the browser's one thread: a -pthread build would need cross-origin isolation headers
# from every server, so the thread target stays empty.
add_library(Threads::Threads INTERFACE IMPORTED)
set(Threads_FOUND TRUE)
message(STATUS "raylib for the web (${KORVALIS_WEB_RAYLIB})")

# The free faces the page draws with, taken from the Debian font packages at build time with their
# licences: the same families fontconfig picks on a Debian desktop. Each face is cut down (fontTools'
# pyftsubset) to the codepoints the game loads, which the program's own list gives: a small node build
# of it (web/font_codepoints.cpp) prints them. Never committed.
set(KORVALIS_WEB_FONTS
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSansMono-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf)
set(KORVALIS_WEB_FONT_LICENCES
  /usr/share/doc/fonts-noto-core/copyright:LICENSE-NotoSans.txt
  /usr/share/doc/fonts-noto-mono/copyright:LICENSE-NotoSansMono.txt
  /usr/share/doc/fonts-dejavu-core/copyright:LICENSE-DejaVu.txt)

# Debian's python3 first: python3-fonttools installs the module for it, not for another python3 that may
# come first on PATH.
if(NOT KORVALIS_PYTHON3)
  find_program(_korvalis_path_python3 python3)
  foreach(candidate /usr/bin/python3 ${_korvalis_path_python3})
    execute_process(COMMAND "${candidate}" -c "import fontTools.subset" RESULT_VARIABLE failed
      OUTPUT_QUIET ERROR_QUIET)
    if(failed EQUAL 0)
      set(KORVALIS_PYTHON3 "${candidate}" CACHE FILEPATH "A python3 with fontTools, which cuts the page's fonts")
      break()
    endif()
  endforeach()
endif()
if(NOT KORVALIS_PYTHON3)
  message(FATAL_ERROR "The web build cuts its fonts down with fontTools. Install Debian's python3-fonttools "
    "(scripts/setup-web.sh does) and configure again.")
endif()
find_program(KORVALIS_NODE NAMES nodejs node REQUIRED)

# The program's codepoint list, printed by node.
add_executable(korvalis_font_codepoints "${CMAKE_SOURCE_DIR}/web/font_codepoints.cpp"
  "${CMAKE_SOURCE_DIR}/src/app/codepoints.cpp")
# It sees what the application library sees (its scope is made when that library is).
target_include_directories(korvalis_font_codepoints PRIVATE "${CMAKE_BINARY_DIR}/include-scopes/korvalis_app")
# The application's headers name raylib's types; only its headers are needed, not the library.
target_include_directories(korvalis_font_codepoints SYSTEM PRIVATE "${KORVALIS_WEB_PREFIX}/include")
# Plain JavaScript: the runtime of this emscripten would fetch() a separate .wasm, which node's fetch
# cannot do from a file.
target_link_options(korvalis_font_codepoints PRIVATE -sENVIRONMENT=node -sWASM=0)
set_target_properties(korvalis_font_codepoints PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")

function(korvalis_web_page target)
  # The page is its own self-contained copy: the program, "assets" and "fonts" all at "/".
  target_compile_definitions(korvalis_app PRIVATE KORVALIS_INSTALLED_DATA="")
  set(fonts_dir "${CMAKE_BINARY_DIR}/fonts")
  set(codepoints "${CMAKE_BINARY_DIR}/tools/font-codepoints.txt")
  add_custom_command(OUTPUT "${codepoints}"
    COMMAND sh -c "\"$0\" \"$1\" > \"$2\"" "${KORVALIS_NODE}"
      "$<TARGET_FILE:korvalis_font_codepoints>" "${codepoints}"
    DEPENDS korvalis_font_codepoints VERBATIM)
  set(copied "")
  foreach(font ${KORVALIS_WEB_FONTS})
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing. Install Debian's fonts-noto-core, fonts-noto-mono and "
        "fonts-dejavu-core (scripts/setup-web.sh does) and configure again.")
    endif()
    get_filename_component(name "${font}" NAME)
    # Outlines, metrics and names stay as they are (the names carry the copyright and the licence);
    # what goes are the glyphs the game never draws, the hinting, which raylib's rasteriser never
    # runs, and the layout features (ligatures, kerning pairs), which it never reads.
    add_custom_command(OUTPUT "${fonts_dir}/${name}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${fonts_dir}"
      COMMAND "${KORVALIS_PYTHON3}" -m fontTools.subset "${font}" "--unicodes-file=${codepoints}"
        "--output-file=${fonts_dir}/${name}" "--name-IDs=*" --name-legacy "--name-languages=*"
        --no-hinting --layout-features= --drop-tables+=FFTM
      DEPENDS "${font}" "${codepoints}" VERBATIM)
    list(APPEND copied "${fonts_dir}/${name}")
  endforeach()
  foreach(pair ${KORVALIS_WEB_FONT_LICENCES})
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 name)
    add_custom_command(OUTPUT "${fonts_dir}/${name}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${fonts_dir}"
      COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${fonts_dir}/${name}"
      DEPENDS "${from}" VERBATIM)
    list(APPEND copied "${fonts_dir}/${name}")
  endforeach()
  # Who made each part of the page and under which licence, the fonts' included (served beside the page).
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/COPYRIGHT.txt"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/packaging/linux/copyright" "${CMAKE_BINARY_DIR}/COPYRIGHT.txt"
    DEPENDS "${CMAKE_SOURCE_DIR}/packaging/linux/copyright" VERBATIM)
  list(APPEND copied "${CMAKE_BINARY_DIR}/COPYRIGHT.txt")
  # The tab's icon beside the page.
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/korvalis-icon.png"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_BINARY_DIR}/assets/icon-48.png" "${CMAKE_BINARY_DIR}/korvalis-icon.png"
    DEPENDS "${CMAKE_BINARY_DIR}/assets/icon-48.png" VERBATIM)
  # What a phone's home screen shows once the page is installed (korvalis.webmanifest names them).
  set(home_icons "")
  foreach(size 192 512)
    set(icon "${CMAKE_BINARY_DIR}/korvalis-icon-${size}.png")
    add_custom_command(OUTPUT "${icon}"
      COMMAND ${KORVALIS_RSVG_CONVERT} --width=${size} --height=${size} --format=png
              --output=${icon}.part "${KORVALIS_ASSET_SOURCE_DIR}/src/icon.svg"
      COMMAND ${KORVALIS_OPTIPNG} -quiet -o1 ${icon}.part
      COMMAND ${CMAKE_COMMAND} -E rename ${icon}.part ${icon}
      DEPENDS "${KORVALIS_ASSET_SOURCE_DIR}/src/icon.svg" VERBATIM)
    list(APPEND home_icons "${icon}")
  endforeach()
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/korvalis.webmanifest"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" "${CMAKE_BINARY_DIR}/korvalis.webmanifest"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" VERBATIM)
  add_custom_target(korvalis_web_fonts DEPENDS ${copied} "${CMAKE_BINARY_DIR}/korvalis-icon.png" ${home_icons}
    "${CMAKE_BINARY_DIR}/korvalis.webmanifest")
  add_dependencies(korvalis_web_fonts korvalis_assets)
  add_dependencies(${target} korvalis_web_fonts korvalis_assets)

  set(web "${CMAKE_SOURCE_DIR}/web")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME korvalis SUFFIX ".html"
    LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${web}/sw.js;${copied};${home_icons};${CMAKE_BINARY_DIR}/korvalis.webmanifest;${KORVALIS_ASSET_FILES}")
  # The service worker that keeps this version of the page for playing offline (web/sw.js), written
  # after every link with the digests of the files it keeps.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DPAGE_DIR=${CMAKE_BINARY_DIR}" "-DTEMPLATE=${web}/sw.js"
      "-DFILES=korvalis.html,korvalis.js,korvalis.wasm,korvalis.data,korvalis-icon.png,korvalis-icon-192.png,korvalis-icon-512.png,korvalis.webmanifest"
      -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
    VERBATIM)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/pre.js"
    # Debian's emscripten crashes in its HTML minifier; the shell is small anyway.
    -sMINIFY_HTML=0
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
    "SHELL:--preload-file ${fonts_dir}@/fonts"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # No EXIT_RUNTIME: with it, emscripten 3.1.6 ends the program after the first browser callback that
    # arrives while main is still starting up. Every way out (main returning, exit()) reaches Module.quit.
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS']"
    "-sEXPORTED_FUNCTIONS=['_main','_korvalisDataSynced','_korvalisLetGo','_korvalisTabHidden','_korvalisPointerKind']")
endfunction()
