# Every layer sees only the layers below it. Each target gets an include tree of its own, made of
# links to the source folders it may reach, so an include that points up the stack fails to build.
set(RUNESTAIR_INCLUDE_TREES "${CMAKE_BINARY_DIR}/include-trees")

function(runestair_include_tree target)
  set(tree "${RUNESTAIR_INCLUDE_TREES}/${target}")
  file(MAKE_DIRECTORY "${tree}")
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${tree}/${folder}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${tree}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${tree}")
  else()
    target_include_directories(${target} PUBLIC "${tree}")
  endif()
endfunction()

function(runestair_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -ffp-contract=off)
endfunction()
