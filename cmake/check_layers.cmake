# Build step: fails when a source under SRC includes a header of a folder on
# its own floor or above it (cmake/layers.cmake); touches STAMP otherwise.
#   cmake -DSRC=<src dir> -DSTAMP=<file> -P check_layers.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
morv_check_includes(${SRC})
file(TOUCH ${STAMP})
