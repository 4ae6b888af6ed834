# The library as a 32-bit Windows DLL, tarvik.dll.
#
# Every routine is __stdcall there, so the compiler names routine TRV_<NAME>
# of n arguments TRV_<NAME>@<4n>.  The module-definition file generated from
# exports/routines.txt exports it as _TRV_<NAME> and as _TRV_<NAME>@<4n>; a
# definition whose argument count differs from the table leaves the name of
# the table unresolved and the link fails (the arity check ELF cannot make).
# The exported area is _TRV_CRXNEM.
#
# The host's routines and areas come from the host executable.  A DLL has no
# undefined symbols, so the link takes them from a stub import library of
# that executable, made with dlltool from the host symbols our objects leave
# undefined (cmake/host_stub.cmake).  Areas are reached through the import
# table only (dllimport): auto-import and the run-time pseudo-relocations
# would need the toolchain's start-up relocator, code of ours run at load.
#
# No start files and no default libraries: the entry is ours (exports/
# dll_entry.cpp) and only turns off the per-thread notices.  The digits of
# the formatter come from msvcrt's _snprintf; libmingwex supplies the C99
# mathematics msvcrt lacks, with libmingw32's error hook, so the run-time
# libraries are linked as a group.

include(${CMAKE_SOURCE_DIR}/cmake/routines.cmake)
set(TARVIK_HOST_EXECUTABLE host.exe CACHE STRING "The host executable the DLL imports from")
set(TARVIK_DEF_FILE ${CMAKE_BINARY_DIR}/tarvik.def)
set(TARVIK_OBJECT_LIST ${CMAKE_BINARY_DIR}/library-objects.txt)
set(TARVIK_HOST_DEF ${CMAKE_BINARY_DIR}/host.def)
set(TARVIK_HOST_STUB ${CMAKE_BINARY_DIR}/libhost.a)
find_program(TARVIK_DLLTOOL ${TARVIK_MINGW_PREFIX}-dlltool REQUIRED)
find_program(TARVIK_NM ${TARVIK_MINGW_PREFIX}-nm REQUIRED)

function(tarvik_write_def_file path)
  tarvik_read_routines(_names _versions _kinds)
  set(_text "; Generated from exports/routines.txt: do not edit.\nLIBRARY tarvik.dll\nEXPORTS\n")
  list(LENGTH _names _count)
  if(_count GREATER 0)
    math(EXPR _last "${_count} - 1")
    foreach(_i RANGE ${_last})
      list(GET _names ${_i} _name)
      list(GET _versions ${_i} _v)
      list(GET _kinds ${_i} _k)
      if(_k STREQUAL "area")
        string(APPEND _text "  _${_name} = ${_name} DATA\n")
      else()
        string(APPEND _text "  _${_name} = ${_name}@${_v}\n  _${_name}@${_v} = ${_name}@${_v}\n")
      endif()
    endforeach()
  endif()
  set(_old "")
  if(EXISTS ${path})
    file(READ ${path} _old)
  endif()
  if(NOT _old STREQUAL _text)
    file(WRITE ${path} "${_text}")
  endif()
endfunction()
tarvik_write_def_file(${TARVIK_DEF_FILE})

# Only the libraries named below, none of the toolchain's defaults.
set(CMAKE_CXX_STANDARD_LIBRARIES "")
set(CMAKE_C_STANDARD_LIBRARIES "")

add_library(tarvik SHARED)
set_target_properties(tarvik PROPERTIES
  OUTPUT_NAME tarvik
  PREFIX ""
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINKER_LANGUAGE CXX
  LINK_DEPENDS "${TARVIK_DEF_FILE};${TARVIK_HOST_STUB}")
target_link_options(tarvik PRIVATE
  -nostartfiles
  -nodefaultlibs
  -static-libgcc
  -Wl,--entry=_trv_dll_entry@12
  -Wl,--disable-auto-import
  -Wl,--disable-runtime-pseudo-reloc
  -Wl,--no-insert-timestamp
  -Wl,-Map=${CMAKE_BINARY_DIR}/tarvik.map
  ${TARVIK_DEF_FILE})
target_link_libraries(tarvik PRIVATE ${TARVIK_HOST_STUB}
  -Wl,--start-group mingwex mingw32 msvcrt kernel32 gcc -Wl,--end-group)

function(tarvik_windows_library)
  tarvik_library_objects(_objs)
  target_sources(tarvik PRIVATE ${_objs})
  file(GENERATE OUTPUT ${TARVIK_OBJECT_LIST} CONTENT "$<JOIN:${_objs},\n>\n")
  add_custom_command(OUTPUT ${TARVIK_HOST_STUB}
    COMMAND ${CMAKE_COMMAND} -DNM=${TARVIK_NM} -DOBJECTS=${TARVIK_OBJECT_LIST}
      -DOUTPUT=${TARVIK_HOST_DEF} -DEXECUTABLE=${TARVIK_HOST_EXECUTABLE}
      -P ${CMAKE_SOURCE_DIR}/cmake/host_stub.cmake
    COMMAND ${TARVIK_DLLTOOL} --input-def ${TARVIK_HOST_DEF} --dllname ${TARVIK_HOST_EXECUTABLE}
      --output-lib ${TARVIK_HOST_STUB}
    DEPENDS ${_objs} ${CMAKE_SOURCE_DIR}/cmake/host_stub.cmake
    COMMENT "Stub import library of the host executable"
    VERBATIM)
  add_custom_target(host_stub DEPENDS ${TARVIK_HOST_STUB})
  add_dependencies(tarvik host_stub)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tarvik_windows_library)
