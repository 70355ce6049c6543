# Checks the direction of the includes between the layers of the sources: a file may include
# its own layer and the layers below it, never one above it, and the core never names a backend.
# Who may include whom is written down in docs/DESIGN.md ("Layers").
#
#   cmake -DSOURCE_DIR=<folder with sys/, ui/, ...> -P check_layers.cmake
#
# Ends with an error that lists every include in the wrong direction, file and line.
cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

# The layer of a path below SOURCE_DIR (or of an include, which is written the same way): the
# first folder, except that the platform interfaces (platform/*.h), each backend
# (platform/win32, platform/sim) and the entry points (main) are layers of their own.
function(layer_of path out)
  if(path MATCHES "^platform/(win32|sim)/")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([a-z_0-9]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# What each layer must not include, from the ground up.
set(backends platform/win32 platform/sim)
set(tools program medium main)
set(core app install wizard shell uninstall)
set(forbidden_platform sys ui lzh packed ${core} ${tools} ${backends})
set(forbidden_sys ui lzh packed ${core} ${tools} ${backends})
set(forbidden_ui platform lzh packed ${core} ${tools} ${backends})
set(forbidden_lzh ui packed ${core} ${tools} ${backends})
set(forbidden_packed ui ${core} ${tools} ${backends})
foreach(layer ${core})
  set(forbidden_${layer} ${tools} ${backends})
endforeach()
set(forbidden_program medium main ${backends})
set(forbidden_platform/win32 platform/sim lzh packed ${core} ${tools})
set(forbidden_platform/sim platform/win32 lzh packed ${core} ${tools})
set(forbidden_medium main platform/win32)
set(forbidden_main "")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(wrong "")
foreach(source ${sources})
  layer_of(${source} from)
  if(NOT DEFINED forbidden_${from})
    if(NOT from STREQUAL "")
      string(APPEND wrong "\n  ${source}: lies in no known layer (${from})")
    endif()
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    layer_of(${included} to)
    if(to IN_LIST forbidden_${from})
      string(APPEND wrong "\n  ${source}: ${from} includes ${included} (${to})")
    endif()
  endforeach()
endforeach()

if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "Includes in the wrong direction:${wrong}")
endif()
message(STATUS "Every include of ${SOURCE_DIR} points down its layers")
