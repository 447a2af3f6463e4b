# Writes the English variant of a picture's SVG source: every text element whose whole text is a Russian
# word of WORDS ("Russian|English" a line) gets the English word instead; everything else stays as drawn.
#   cmake -DINPUT=room.svg -DWORDS=words.en.txt -DOUTPUT=room.en.svg -P EnglishPicture.cmake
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
file(WRITE "${OUTPUT}.part" "${picture}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
