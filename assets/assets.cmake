# The shipped assets: the pictures are rendered from the hand-drawn SVG sources in assets/src, the two
# content texts are copied, all into ${CMAKE_BINARY_DIR}/assets beside the program. Target: korvalis_assets.
#
# Every picture is rendered to a temporary file first and renamed when rsvg-convert succeeded, so a failed
# or interrupted render never leaves a half-written PNG that the next build would take as up to date.

set(KORVALIS_ASSET_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KORVALIS_ASSET_OUTPUT_DIR ${CMAKE_BINARY_DIR}/assets)

find_program(KORVALIS_RSVG_CONVERT rsvg-convert)
if(NOT KORVALIS_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found; it renders the game's pictures from assets/src.\n"
    "Install Debian's package librsvg2-bin (apt-get install librsvg2-bin) or run scripts/setup-deps.sh, "
    "then configure again.")
endif()

# The browser downloads every picture, so its build packs them tighter: optipng recompresses each PNG
# without touching a pixel (about 190 KB less for the room and the recursion picture). The two large
# smooth pictures, the room and the recursion, are also cut down to 256 colours by pngquant, with light
# dithering: a plain cut bands the lamp's light and the moon's glow, full dithering leaves a grain that
# compresses no better than the original. That halves them (1.09 MB to 0.59 MB and 0.70 MB to 0.33 MB);
# against the full-colour render the pixels differ by 3.4 and 2.6 on average in their most changed
# channel, 56 and 49 of 255 at most, on a few edge pixels. The desktop builds keep every colour.
if(EMSCRIPTEN)
  find_program(KORVALIS_OPTIPNG optipng)
  find_program(KORVALIS_PNGQUANT pngquant)
  if(NOT KORVALIS_OPTIPNG OR NOT KORVALIS_PNGQUANT)
    message(FATAL_ERROR
      "optipng or pngquant was not found; the web build packs its pictures with them.\n"
      "Install Debian's packages optipng and pngquant (apt-get install optipng pngquant) or run "
      "scripts/setup-web.sh, then configure again.")
  endif()
endif()

set(KORVALIS_ASSET_FILES)

# korvalis_render_picture(<source svg in assets/src> <output png> <width> <height> [FEWER_COLOURS])
# FEWER_COLOURS: the web build cuts the picture down to 256 colours (see above).
function(korvalis_render_picture source output width height)
  set(input ${KORVALIS_ASSET_SOURCE_DIR}/src/${source})
  set(result ${KORVALIS_ASSET_OUTPUT_DIR}/${output})
  set(pack)
  if(KORVALIS_OPTIPNG AND EMSCRIPTEN)
    if("FEWER_COLOURS" IN_LIST ARGN)
      set(pack COMMAND ${KORVALIS_PNGQUANT} --force --speed 3 --floyd=0.4 --output ${result}.part ${result}.part)
    endif()
    list(APPEND pack COMMAND ${KORVALIS_OPTIPNG} -quiet -o1 ${result}.part)
  endif()
  add_custom_command(
    OUTPUT ${result}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVALIS_ASSET_OUTPUT_DIR}
    COMMAND ${KORVALIS_RSVG_CONVERT} --width=${width} --height=${height} --format=png
            --output=${result}.part ${input}
    ${pack}
    COMMAND ${CMAKE_COMMAND} -E rename ${result}.part ${result}
    DEPENDS ${input}
    COMMENT "Rendering assets/${output} (${width} x ${height})"
    VERBATIM)
  set(KORVALIS_ASSET_FILES ${KORVALIS_ASSET_FILES} ${result} PARENT_SCOPE)
endfunction()

# korvalis_render_english_picture(<source svg> <output png> <width> <height> <viewbox>): the part of a
# picture (x y width height in its own units) that carries words, with the words in English
# (assets/src/words.en.txt). The English game draws it over the Russian picture, so a second whole
# picture is never shipped.
function(korvalis_render_english_picture source output width height viewbox)
  set(input ${KORVALIS_ASSET_SOURCE_DIR}/src/${source})
  set(words ${KORVALIS_ASSET_SOURCE_DIR}/src/words.en.txt)
  string(REPLACE ".svg" ".en.svg" english_source ${source})
  set(english ${CMAKE_BINARY_DIR}/assets-english/${english_source})
  set(result ${KORVALIS_ASSET_OUTPUT_DIR}/${output})
  add_custom_command(
    OUTPUT ${result}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVALIS_ASSET_OUTPUT_DIR} ${CMAKE_BINARY_DIR}/assets-english
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DWORDS=${words} -DVIEWBOX=${viewbox} -DOUTPUT=${english}
            -P ${KORVALIS_ASSET_SOURCE_DIR}/../cmake/EnglishPicture.cmake
    COMMAND ${KORVALIS_RSVG_CONVERT} --width=${width} --height=${height} --format=png
            --output=${result}.part ${english}
    COMMAND ${CMAKE_COMMAND} -E rename ${result}.part ${result}
    DEPENDS ${input} ${words} ${KORVALIS_ASSET_SOURCE_DIR}/../cmake/EnglishPicture.cmake
    COMMENT "Rendering assets/${output} (${width} x ${height}, English)"
    VERBATIM)
  set(KORVALIS_ASSET_FILES ${KORVALIS_ASSET_FILES} ${result} PARENT_SCOPE)
endfunction()

# The room is drawn smooth and large enough to stay sharp in full screen, and once more at 1280 x 720 for
# a window that shows no more (a quarter of the pixels to decode at start-up). The browser's canvas is
# often larger, so its build ships only the large one.
korvalis_render_picture(room.svg room.png 2560 1440 FEWER_COLOURS)
if(NOT EMSCRIPTEN)
  korvalis_render_picture(room.svg room_720.png 1280 720)
endif()
# The four pixel-art endings are drawn on a 480 x 270 grid and rendered one to one; the program scales
# them up with point filtering.
korvalis_render_picture(ending_ambulance.svg ending_ambulance.png 480 270)
korvalis_render_picture(ending_sanitary.svg ending_sanitary.png 480 270)
korvalis_render_picture(ending_complete.svg ending_complete.png 480 270)
korvalis_render_picture(ending_failed.svg ending_failed.png 480 270)
korvalis_render_picture(ending_recursion.svg ending_recursion.png 1920 1080 FEWER_COLOURS)
korvalis_render_picture(dismissal_letter.svg dismissal_letter.png 1188 792)
# The words on the pictures: the poster and the calendar of the room, the university's name on the letter,
# each at the scale of its picture (the room at 2x, the letter at 1.5x). The boxes are the ones the game
# draws them into (ui/backdrop.cpp, ui/ending.cpp), with 16 units of the picture around them that the game
# does not draw: the soft shadows there are blurred from what lies outside the box, and the filter that
# scales the patch reads its edge from its neighbours, as in the picture itself, so no outline shows.
korvalis_render_english_picture(room.svg room_words.en.png 624 164 "944 196 312 82")
korvalis_render_english_picture(dismissal_letter.svg dismissal_letter_words.en.png 228 102 "74 -8 152 68")
korvalis_render_picture(icon.svg icon.png 256 256)
korvalis_render_picture(icon.svg icon-128.png 128 128)
korvalis_render_picture(icon.svg icon-48.png 48 48)

# The content texts are written by hand in assets/. The glob re-runs at every build, so a text that
# appears later is picked up without a manual reconfigure; each copy depends on its source, so an edit
# is copied again.
file(GLOB KORVALIS_CONTENT_TEXTS CONFIGURE_DEPENDS
  ${KORVALIS_ASSET_SOURCE_DIR}/badges.txt
  ${KORVALIS_ASSET_SOURCE_DIR}/questions.txt)
# korvalis_copy_asset(<name>): assets/<name> copied beside the program, added to KORVALIS_ASSET_FILES.
function(korvalis_copy_asset name)
  set(input ${KORVALIS_ASSET_SOURCE_DIR}/${name})
  set(result ${KORVALIS_ASSET_OUTPUT_DIR}/${name})
  add_custom_command(
    OUTPUT ${result}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVALIS_ASSET_OUTPUT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${result}
    DEPENDS ${input}
    COMMENT "Copying assets/${name}"
    VERBATIM)
  set(KORVALIS_ASSET_FILES ${KORVALIS_ASSET_FILES} ${result} PARENT_SCOPE)
endfunction()
foreach(name badges.txt questions.txt)
  if(NOT ${KORVALIS_ASSET_SOURCE_DIR}/${name} IN_LIST KORVALIS_CONTENT_TEXTS)
    message(WARNING "assets/${name} is missing: the game will not start without it.")
    continue()
  endif()
  korvalis_copy_asset(${name})
endforeach()

# The English catalog: po/en.po compiled by msgfmt into assets/en.mo, and the English content texts beside
# the Russian ones. A format slot that does not match its Russian text stops the build.
find_program(KORVALIS_MSGFMT msgfmt)
if(NOT KORVALIS_MSGFMT)
  message(FATAL_ERROR
    "msgfmt was not found; it compiles the English catalog po/en.po.\n"
    "Install Debian's package gettext (apt-get install gettext) or run scripts/setup-deps.sh, then configure again.")
endif()
set(_korvalis_catalog ${KORVALIS_ASSET_OUTPUT_DIR}/en.mo)
add_custom_command(
  OUTPUT ${_korvalis_catalog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVALIS_ASSET_OUTPUT_DIR}
  COMMAND ${KORVALIS_MSGFMT} --check-format --check-header -o ${_korvalis_catalog}.part
          ${KORVALIS_ASSET_SOURCE_DIR}/../po/en.po
  COMMAND ${CMAKE_COMMAND} -E rename ${_korvalis_catalog}.part ${_korvalis_catalog}
  DEPENDS ${KORVALIS_ASSET_SOURCE_DIR}/../po/en.po
  COMMENT "Compiling assets/en.mo"
  VERBATIM)
list(APPEND KORVALIS_ASSET_FILES ${_korvalis_catalog})
foreach(name badges.en.txt questions.en.txt)
  korvalis_copy_asset(${name})
endforeach()

add_custom_target(korvalis_assets ALL DEPENDS ${KORVALIS_ASSET_FILES})
