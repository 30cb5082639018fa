# Every include points down or sideways: a room never includes a room above it. The ranks follow
# the house: the model at the bottom, then pictures and process services, the objects, the
# player and the build, the designer's core, its windows, and the command line on top, which
# nothing includes. Run with -DSOURCE_DIR=<a src folder>.
set(_ranks
  model=0
  gfx=1 app=1
  objects=2
  player=3 publish=3
  designer=4
  designer-ui=5
  cli=6)

# The designer's window folders; its other folders are core.
set(_designer_ui "document|surface|sheet|tree|editors|dialogs|publish|main")

function(_rank_of path out)
  string(REGEX MATCH "^[a-z]+" room "${path}")
  if(path MATCHES "^designer/(${_designer_ui})/")
    set(room designer-ui)
  endif()
  set(rank "")
  foreach(pair IN LISTS _ranks)
    string(REPLACE "=" ";" kv "${pair}")
    list(GET kv 0 name)
    list(GET kv 1 value)
    if(room STREQUAL name)
      set(rank ${value})
    endif()
  endforeach()
  set(${out} "${rank}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.inc)
set(_faults "")
foreach(file IN LISTS _files)
  _rank_of("${file}" own)
  if(own STREQUAL "")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" target "${line}")
    _rank_of("${target}" theirs)
    if(NOT theirs STREQUAL "" AND theirs GREATER own)
      string(APPEND _faults "\n  ${file} includes ${target}")
    endif()
  endforeach()
endforeach()
if(_faults)
  message(FATAL_ERROR "includes that point up:${_faults}")
endif()
list(LENGTH _files _count)
message(STATUS "${_count} files, every include points down or sideways")
