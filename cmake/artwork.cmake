# The artwork pipeline: every picture, icon and cursor of both programs is
# drawn in .art text sources and made into resources at build time by
# artgen (resources/artgen.cpp), a small program built for the build
# machine. Windows build only.
#
#   morv_add_artwork(NAME DIR SOURCE...)
# runs artgen over the sources into ${CMAKE_CURRENT_BINARY_DIR}/DIR and
# compiles the resource script it writes. NAME is an INTERFACE library: a
# target linking it gets the resources and includes "DIR/artwork_ids.h"
# (the resource numbers, namespace morv::art).

set(MORV_ARTGEN ${CMAKE_BINARY_DIR}/resources/artgen)
find_program(MORV_HOST_CXX NAMES g++ c++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_custom_command(
  OUTPUT ${MORV_ARTGEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources
  COMMAND ${MORV_HOST_CXX} -std=c++17 -O1 -Wall -Wextra -Werror
          -o ${MORV_ARTGEN} ${PROJECT_SOURCE_DIR}/resources/artgen.cpp
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/artgen.cpp
  COMMENT "Building artgen for the build machine")
add_custom_target(morv_artgen DEPENDS ${MORV_ARTGEN})

function(morv_add_artwork name dir)
  set(sources ${ARGN})
  list(SORT sources)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${dir})
  add_custom_command(
    OUTPUT ${out}/artwork.rc ${out}/artwork_ids.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${MORV_ARTGEN} ${out} ${sources}
    DEPENDS morv_artgen ${MORV_ARTGEN} ${sources}
    COMMENT "Making the artwork ${dir}")
  add_custom_command(
    OUTPUT ${out}/${name}_res.o
    COMMAND ${CMAKE_RC_COMPILER} -I ${out} -O coff ${out}/artwork.rc ${out}/${name}_res.o
    DEPENDS ${out}/artwork.rc
    WORKING_DIRECTORY ${out}
    COMMENT "Compiling the artwork ${dir}")
  add_custom_target(${name}_files DEPENDS ${out}/${name}_res.o ${out}/artwork_ids.h)
  add_library(${name} INTERFACE)
  add_dependencies(${name} ${name}_files)
  target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_BINARY_DIR})
  set_source_files_properties(${out}/${name}_res.o PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  target_sources(${name} INTERFACE ${out}/${name}_res.o)
endfunction()
