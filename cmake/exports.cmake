# The shipped shared library libtarvik.so and its export table.
#
# exports/routines.txt lists every exported routine with its number of
# arguments (and every exported area, with the word "area").  From it we
# generate a linker version script in which routine _TRV_<NAME> sits in the
# version node "<4·nargs>" -- its default version, so that the host finds it
# both as _TRV_<NAME> and as _TRV_<NAME>@<4·nargs> -- and an area sits in the
# node "0" (an area takes no arguments).  Every other symbol is local.
#
# Only GNU gold accepts the quoted numeric version names, so the library is
# linked with gold.
#
# The library is built from the objects of every module declared with
# tarvik_module(), wherever the declaration stands: the objects are collected
# once the top-level directory has been read.

include(${CMAKE_SOURCE_DIR}/cmake/routines.cmake)
set(TARVIK_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/exports/tarvik.map)

# Writes the version script (only when its text changes, so that an edit of
# a comment in the table relinks nothing).
function(tarvik_write_version_script path)
  tarvik_read_routines(_names _versions _kinds)
  set(_text "/* Generated from exports/routines.txt: do not edit. */\n")
  if(NOT _names)
    string(APPEND _text "{\n  local: *;\n};\n")
  else()
    set(_nodes ${_versions})
    list(REMOVE_DUPLICATES _nodes)
    list(SORT _nodes COMPARE NATURAL)
    set(_first TRUE)
    foreach(_node IN LISTS _nodes)
      string(APPEND _text "\"${_node}\" {\n  global:\n")
      list(LENGTH _names _count)
      math(EXPR _last "${_count} - 1")
      foreach(_i RANGE ${_last})
        list(GET _versions ${_i} _v)
        if(_v STREQUAL _node)
          list(GET _names ${_i} _name)
          string(APPEND _text "    _${_name};\n")
        endif()
      endforeach()
      if(_first)
        string(APPEND _text "  local:\n    *;\n")
        set(_first FALSE)
      endif()
      string(APPEND _text "};\n")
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

tarvik_write_version_script(${TARVIK_VERSION_SCRIPT})

# ---------------------------------------------------------------------------
# libtarvik.so
#
# Nothing of ours may run when the host loads the library: no start files
# (no _init/_fini, no constructor or destructor tables), no C++ run-time
# library, libgcc linked statically.  The C library and libm are the only
# dependencies.  Host symbols (WDL_*, CVK_*, ...) stay undefined and are
# resolved from the host executable at load time.
add_library(tarvik SHARED)
set_target_properties(tarvik PROPERTIES
  OUTPUT_NAME tarvik
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINKER_LANGUAGE CXX
  LINK_DEPENDS ${TARVIK_VERSION_SCRIPT})
target_link_options(tarvik PRIVATE
  -fuse-ld=gold
  -nostartfiles
  -nodefaultlibs
  -static-libgcc
  -Wl,--version-script=${TARVIK_VERSION_SCRIPT}
  -Wl,--hash-style=both
  -Wl,-z,noexecstack)
# Libraries after the objects: libm for exp/log/pow, the C library, and the
# static libgcc for the compiler's helper routines.
target_link_libraries(tarvik PRIVATE m c gcc)

# The objects of every module, once the whole top-level directory has been
# read, so that modules declared after this file are included.
function(tarvik_collect_library_objects)
  tarvik_library_objects(_objs)
  target_sources(tarvik PRIVATE ${_objs})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tarvik_collect_library_objects)
