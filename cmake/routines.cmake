# Reading exports/routines.txt, the one table of what the library exports:
# the ELF version script and the Windows module-definition file are both
# generated from it.

set(TARVIK_ROUTINES_FILE ${CMAKE_SOURCE_DIR}/exports/routines.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${TARVIK_ROUTINES_FILE})

# tarvik_read_routines(<names-out> <versions-out> <kinds-out>): the exported
# symbols (without the leading underscore), their version names (4·nargs, 0
# for an area) and their kinds ("routine" or "area"), in table order.
function(tarvik_read_routines names_out versions_out kinds_out)
  # Read as text and split on newlines ourselves: comments may hold any
  # character, list separators included.
  file(READ ${TARVIK_ROUTINES_FILE} _text)
  string(REGEX REPLACE "[];[\\]" " " _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_names)
  set(_versions)
  set(_kinds)
  set(_lineno 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _lineno "${_lineno} + 1")
    string(REGEX REPLACE "#.*$" "" _line "${_line}")
    string(STRIP "${_line}" _line)
    if(_line STREQUAL "")
      continue()
    endif()
    if(NOT _line MATCHES "^(TRV_[A-Z0-9_]+)[ \t]+([0-9]+|area)$")
      message(FATAL_ERROR "exports/routines.txt:${_lineno}: expected 'TRV_<NAME> <nargs>' "
        "or 'TRV_<NAME> area', found '${_line}'")
    endif()
    set(_name ${CMAKE_MATCH_1})
    set(_n ${CMAKE_MATCH_2})
    if(_name IN_LIST _names)
      message(FATAL_ERROR "exports/routines.txt:${_lineno}: ${_name} listed twice")
    endif()
    if(_n STREQUAL "area")
      set(_v 0)
      set(_k area)
    else()
      math(EXPR _v "4 * ${_n}")
      set(_k routine)
    endif()
    list(APPEND _names ${_name})
    list(APPEND _versions ${_v})
    list(APPEND _kinds ${_k})
  endforeach()
  set(${names_out} ${_names} PARENT_SCOPE)
  set(${versions_out} ${_versions} PARENT_SCOPE)
  set(${kinds_out} ${_kinds} PARENT_SCOPE)
endfunction()

