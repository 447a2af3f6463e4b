# Build step: packs a folder into a zip the same way every time, as the Linux packages are: the members
# in name order, each with the time SOURCE_DATE_EPOCH (else the last commit's), in UTC.
#   cmake -DFOLDER=<parent> -DNAME=<folder inside it> -DZIP=<zip> -DSOURCE=<source tree> -P ZipFolder.cmake
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git -C "${SOURCE}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR epoch STREQUAL "")
    # No git: the release's own date, at noon UTC (cmake/Release.cmake).
    include("${SOURCE}/cmake/Release.cmake")
    string(REPLACE "-" ";" day "${KORVALIS_RELEASE_DATE}")
    list(GET day 0 year)
    list(GET day 1 month)
    list(GET day 2 dom)
    # Days since 1970 by the civil-from-days formula; the year starts in March.
    string(REGEX REPLACE "^0" "" month "${month}")
    string(REGEX REPLACE "^0" "" dom "${dom}")
    set(y ${year})
    if(month LESS_EQUAL 2)
      math(EXPR y "${year} - 1")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR mp "(${month} + 9) % 12")
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${dom} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR epoch "(${era} * 146097 + ${doe} - 719468) * 86400 + 43200")
  endif()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
string(TIMESTAMP when "%Y-%m-%d %H:%M:%S UTC" UTC)
# Files only: a folder named to the archiver would be added again with everything under it.
file(GLOB_RECURSE members RELATIVE "${FOLDER}" LIST_DIRECTORIES false "${FOLDER}/${NAME}/*")
list(SORT members)
list(JOIN members "\n" listing)
file(WRITE "${ZIP}.members" "${listing}\n")
# A zip stores local times; in UTC they are the same on every machine.
set(ENV{TZ} UTC)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}.part" --format=zip "--mtime=${when}"
    "--files-from=${ZIP}.members"
  WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE failed)
file(REMOVE "${ZIP}.members")
if(failed)
  message(FATAL_ERROR "The zip ${ZIP} could not be made.")
endif()
file(RENAME "${ZIP}.part" "${ZIP}")
