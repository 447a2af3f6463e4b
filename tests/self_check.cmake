# Runs the program's self-check (--test) from a throw-away copy of the program and its assets, with no
# display, so that "simulation.txt" and the "test-session" save folder are written into that copy and
# nowhere else. Passes when the program exits with 0, the report's last line is the recursion route's
# closing line, all twelve ending routes reported, and the saves landed in the copy's own folder.
#
#   cmake -DPROGRAM=<built program> -DASSETS=<built assets folder> -P self_check.cmake

if(NOT PROGRAM OR NOT ASSETS)
  message(FATAL_ERROR "usage: cmake -DPROGRAM=<program> -DASSETS=<assets folder> -P self_check.cmake")
endif()

set(base "$ENV{TMPDIR}")
if(NOT base)
  set(base /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(work "${base}/korvalis-self-check-${suffix}")
file(MAKE_DIRECTORY "${work}")
file(COPY "${PROGRAM}" DESTINATION "${work}")
file(COPY "${ASSETS}" DESTINATION "${work}")
get_filename_component(program_name "${PROGRAM}" NAME)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${work}/${program_name}" --test
  WORKING_DIRECTORY "${base}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

set(problems "")
if(NOT status EQUAL 0)
  string(APPEND problems "exit status ${status} (expected 0)\n")
endif()
set(lines "")
if(EXISTS "${work}/simulation.txt")
  file(STRINGS "${work}/simulation.txt" lines ENCODING UTF-8)
else()
  string(APPEND problems "no simulation.txt beside the program\n")
endif()

set(last "")
list(LENGTH lines count)
if(count GREATER 0)
  list(GET lines -1 last)
endif()
set(expected_last "OK recursion results -> main menu -> save -> restore -> results -> new game")
if(NOT last STREQUAL expected_last)
  string(APPEND problems "last line \"${last}\" (expected \"${expected_last}\")\n")
endif()

set(routes ${lines})
list(FILTER routes INCLUDE REGEX "^ROUTE ")
list(LENGTH routes route_count)
if(NOT route_count EQUAL 12)
  string(APPEND problems "${route_count} ROUTE lines (expected 12)\n")
endif()

if(NOT EXISTS "${work}/test-session/session.bin")
  string(APPEND problems "no test-session/session.bin beside the program\n")
endif()

if(problems)
  # The end of the report says where the suite stopped.
  set(tail ${lines})
  if(count GREATER 12)
    math(EXPR from "${count} - 12")
    list(SUBLIST lines ${from} 12 tail)
  endif()
  list(JOIN tail "\n" tail_text)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "self-check failed:\n${problems}program output:\n${output}\nend of simulation.txt:\n${tail_text}")
endif()
file(REMOVE_RECURSE "${work}")
message(STATUS "self-check passed: ${count} report lines, ${route_count} ending routes")
