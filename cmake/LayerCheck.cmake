# Refuses an include that runs upward through the layers of
# cmake/Layers.cmake, naming the file and line. Included by the top-level
# CMakeLists.txt, so configuring fails; also runs as a script
# (cmake -DSOURCE_DIR=... -P cmake/LayerCheck.cmake), which the build does
# every time, so an include added since configuring is caught too.

cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The position of the layer a path (from the top folder) belongs to, or -1.
function(tarnwick_layer_of path out)
  string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${path}")
  set(best -1)
  set(bestLength 0)
  set(index 0)
  foreach(layer IN LISTS TARNWICK_LAYERS)
    string(REGEX REPLACE "^[^:]*: *" "" members "${layer}")
    string(REPLACE " " ";" members "${members}")
    foreach(member IN LISTS members)
      string(LENGTH "${member}" length)
      if((stem STREQUAL member OR path MATCHES "^${member}/") AND length GREATER bestLength)
        set(best ${index})
        set(bestLength ${length})
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

function(tarnwick_layer_name index out)
  list(GET TARNWICK_LAYERS ${index} layer)
  string(REGEX REPLACE ":.*" "" name "${layer}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Fails with every upward include under the given folders of source_dir.
function(tarnwick_check_layers source_dir)
  set(files)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found RELATIVE ${source_dir} ${source_dir}/${folder}/*.h ${source_dir}/${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  if(NOT files)
    return()
  endif()
  execute_process(
    COMMAND grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"" ${files}
    WORKING_DIRECTORY ${source_dir}
    OUTPUT_VARIABLE hits)
  string(REPLACE "\n" ";" hits "${hits}")
  set(upward)
  foreach(hit IN LISTS hits)
    if(NOT hit MATCHES "^([^:]+):([0-9]+):[^\"]*\"([^\"]+)\"")
      continue()
    endif()
    set(file ${CMAKE_MATCH_1})
    set(line ${CMAKE_MATCH_2})
    set(header ${CMAKE_MATCH_3})
    if(header IN_LIST TARNWICK_LAYER_EXCEPTIONS)
      continue()
    endif()
    tarnwick_layer_of(${file} from)
    tarnwick_layer_of(${header} to)
    if(from LESS 0 OR to LESS 0 OR NOT to GREATER from)
      continue()
    endif()
    tarnwick_layer_name(${from} fromName)
    tarnwick_layer_name(${to} toName)
    list(APPEND upward "${file}:${line}: includes ${header}, of the layer '${toName}' above its own '${fromName}'")
  endforeach()
  if(upward)
    list(JOIN upward "\n  " lines)
    message(FATAL_ERROR "An include runs upward through the layers "
      "(cmake/Layers.cmake gives their order, lowest first):\n  ${lines}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND SOURCE_DIR)
  tarnwick_check_layers(${SOURCE_DIR} ${FOLDERS})
endif()
