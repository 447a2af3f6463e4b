# The release: its version is the project's (project() in CMakeLists.txt) and its date is written here,
# once. Everything that shows either (the program's --version, the packages, the manual page, AppStream,
# the Debian changelog, the Windows resources) is made from these two.
set(KORVALIS_RELEASE_DATE 2026-12-30)

# The date's other spellings: "Wed, 30 Dec 2026 12:00:00 +0000" (the changelog) and "December 2026" (the
# manual page).
if(NOT KORVALIS_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "KORVALIS_RELEASE_DATE must read YYYY-MM-DD, not ${KORVALIS_RELEASE_DATE}")
endif()
set(_korvalis_year ${CMAKE_MATCH_1})
set(_korvalis_month ${CMAKE_MATCH_2})
set(_korvalis_day ${CMAKE_MATCH_3})
string(REGEX REPLACE "^0" "" _korvalis_month "${_korvalis_month}")
string(REGEX REPLACE "^0" "" _korvalis_day "${_korvalis_day}")
# The day of the week by Sakamoto's method, 0 for Sunday.
set(_korvalis_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR _korvalis_index "${_korvalis_month} - 1")
list(GET _korvalis_offsets ${_korvalis_index} _korvalis_offset)
set(_korvalis_y ${_korvalis_year})
if(_korvalis_month LESS 3)
  math(EXPR _korvalis_y "${_korvalis_y} - 1")
endif()
math(EXPR _korvalis_weekday
  "(${_korvalis_y} + ${_korvalis_y} / 4 - ${_korvalis_y} / 100 + ${_korvalis_y} / 400 + ${_korvalis_offset} + ${_korvalis_day}) % 7")
set(_korvalis_weekdays Sun Mon Tue Wed Thu Fri Sat)
list(GET _korvalis_weekdays ${_korvalis_weekday} _korvalis_weekday_name)
set(_korvalis_months_short Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(_korvalis_months January February March April May June July August September October November December)
list(GET _korvalis_months_short ${_korvalis_index} _korvalis_month_short)
list(GET _korvalis_months ${_korvalis_index} _korvalis_month_name)
set(KORVALIS_RELEASE_DATE_RFC2822
  "${_korvalis_weekday_name}, ${_korvalis_day} ${_korvalis_month_short} ${_korvalis_year} 12:00:00 +0000")
set(KORVALIS_RELEASE_MONTH "${_korvalis_month_name} ${_korvalis_year}")
