# The module-definition file of the host executable, as the library's objects
# need it: every host routine and area they leave undefined (cmake -P, with
# NM, OBJECTS, the file listing the objects, OUTPUT and EXECUTABLE).
#
# Host symbols carry a host library's prefix.  A routine must arrive
# decorated, _NAME@<bytes>, and an area through the import table,
# __imp__NAME: a plain _NAME is a declaration in host/ that lacks its
# calling convention or its import, and stops the build.
# (RTL: the host process's formatted-output runtime, which owns the units.)
set(_prefixes "RTL|WDL|CVK|MRV|FGR|HLC|SLD|QND|BXT|DVX|JRL|VNT|KMB|NRB|NMK|TBR")
file(STRINGS ${OBJECTS} _objects)
set(_routines)
set(_areas)
set(_bad)
foreach(_o IN LISTS _objects)
  execute_process(COMMAND ${NM} --undefined-only --format=posix ${_o}
    OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${_o}")
  endif()
  string(REPLACE "\n" ";" _lines "${_out}")
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "^[^ ]+" _sym "${_line}")
    if(_sym MATCHES "^__imp__((${_prefixes})_[A-Z0-9_]+)$")
      list(APPEND _areas ${CMAKE_MATCH_1})
    elseif(_sym MATCHES "^_((${_prefixes})_[A-Z0-9_]+@[0-9]+)$")
      list(APPEND _routines ${CMAKE_MATCH_1})
    elseif(_sym MATCHES "^_((${_prefixes})_[A-Z0-9_]+)$")
      list(APPEND _bad "${CMAKE_MATCH_1} (in ${_o})")
    endif()
  endforeach()
endforeach()
if(_bad)
  list(REMOVE_DUPLICATES _bad)
  list(JOIN _bad "\n  " _list)
  message(FATAL_ERROR "host symbols without their Windows calling convention or import "
    "(TRV_CALL on a routine, TRV_HOST_AREA on an area, in host/):\n  ${_list}")
endif()
list(REMOVE_DUPLICATES _routines)
list(REMOVE_DUPLICATES _areas)
list(SORT _routines)
list(SORT _areas)
set(_text "; The host executable's exports the library imports (generated).\nLIBRARY ${EXECUTABLE}\nEXPORTS\n")
foreach(_r IN LISTS _routines)
  string(APPEND _text "  ${_r}\n")
endforeach()
foreach(_a IN LISTS _areas)
  string(APPEND _text "  ${_a} DATA\n")
endforeach()
file(WRITE ${OUTPUT} "${_text}")
