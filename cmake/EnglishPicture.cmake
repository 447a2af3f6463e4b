# Writes the English variant of a picture's SVG source: every text element whose whole text is a Russian
# word of WORDS ("Russian|English" a line) gets the English word instead; everything else stays as drawn.
# With VIEWBOX ("x y width height", in the picture's own units) only that part of the picture is kept: the
# patch that carries the words, drawn by the game over the Russian picture.
#   cmake -DINPUT=room.svg -DWORDS=words.en.txt -DVIEWBOX="960 212 280 50" -DOUTPUT=room.en.svg -P EnglishPicture.cmake
file(READ "${INPUT}" picture)
file(STRINGS "${WORDS}" pairs ENCODING UTF-8)
foreach(pair IN LISTS pairs)
  string(FIND "${pair}" "|" bar)
  if(bar LESS 1)
    continue()
  endif()
  string(SUBSTRING "${pair}" 0 ${bar} russian)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${pair}" ${after} -1 english)
  string(REPLACE ">${russian}</text>" ">${english}</text>" picture "${picture}")
endforeach()
if(DEFINED VIEWBOX)
  string(REPLACE " " ";" box "${VIEWBOX}")
  list(GET box 2 box_width)
  list(GET box 3 box_height)
  string(REGEX REPLACE "<svg ([^>]*)width=\"[0-9.]+\" height=\"[0-9.]+\" viewBox=\"[^\"]*\""
         "<svg \\1width=\"${box_width}\" height=\"${box_height}\" viewBox=\"${VIEWBOX}\"" picture "${picture}")
endif()
file(WRITE "${OUTPUT}.part" "${picture}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
