# Build step: packs a folder into a zip the same way every time, as the Linux packages are: the members
# in name order, each with the time SOURCE_DATE_EPOCH (else the last commit's), in UTC.
#   cmake -DFOLDER=<parent> -DNAME=<folder inside it> -DZIP=<zip> -DSOURCE=<source tree> -P ZipFolder.cmake
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git -C "${SOURCE}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR epoch STREQUAL "")
    set(epoch 0)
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
