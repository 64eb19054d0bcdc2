# The floors of src/, lowest first. A folder may include and link only its
# own floor's folder and the floors below it; folders that share a floor
# (the windows of their own, the two programs) do not depend on each other.
# The row model (controls/list_model.*) is a floor of its own below the
# controls, so that the favorites and the list control both build on it.
# A new folder under src/ gets its floor here before it builds.
set(MORV_FLOORS
  "common"
  "process"
  "settings"
  "model"
  "controls"
  "services"
  "favorites"
  "filter graphs options"
  "mainwindow companion")

# The unit (a name of MORV_FLOORS, or "" for no folder of src/) of a path
# relative to src/.
function(morv_unit_of_path path out)
  if(path MATCHES "^controls/list_model\\.")
    set(${out} model PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The unit of a target: morv_<folder>[_win32]; the list control's targets
# are the controls' floor, the message box's pictures the services', the
# user's text and number conventions (morv_locale) the common floor.
function(morv_unit_of_target target out)
  set(unit "")
  if(target MATCHES "^morv_(.+)$")
    string(REGEX REPLACE "_win32$" "" unit "${CMAKE_MATCH_1}")
    if(unit STREQUAL "list")
      set(unit controls)
    elseif(unit STREQUAL "services_art")
      set(unit services)
    elseif(unit STREQUAL "locale")
      set(unit common)
    endif()
  endif()
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# The floor number of a unit, -1 when it has none.
function(morv_floor_of unit out)
  set(n 0)
  foreach(floor IN LISTS MORV_FLOORS)
    string(REPLACE " " ";" names "${floor}")
    if(unit IN_LIST names)
      set(${out} ${n} PARENT_SCOPE)
      return()
    endif()
    math(EXPR n "${n} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Appends a line to the caller's list named by `errors_var` when `from` may
# not depend on `to`.
function(morv_check_edge from to what errors_var)
  if(from STREQUAL to)
    return()
  endif()
  morv_floor_of(${from} from_floor)
  morv_floor_of(${to} to_floor)
  set(found ${${errors_var}})
  if(from_floor EQUAL -1)
    list(APPEND found "${what}: folder '${from}' has no floor in cmake/layers.cmake")
  elseif(to_floor EQUAL -1)
    list(APPEND found "${what}: folder '${to}' has no floor in cmake/layers.cmake")
  elseif(NOT to_floor LESS from_floor)
    list(APPEND found "${what}: ${from} may not depend on ${to} (same floor or above it)")
  endif()
  set(${errors_var} ${found} PARENT_SCOPE)
endfunction()

# Stops with one line for each edge of `errors`, if any.
function(morv_fail_on_edges what errors)
  if(errors)
    string(REPLACE ";" "\n  " text "${errors}")
    message(FATAL_ERROR "Layering: ${what}:\n  ${text}")
  endif()
endfunction()

# Every quoted #include of every source under src_dir names a file of its
# own folder, a lower floor, or a file that is not in src/ (generated).
function(morv_check_includes src_dir)
  file(GLOB_RECURSE files RELATIVE ${src_dir} ${src_dir}/*.h ${src_dir}/*.cpp)
  list(SORT files)
  set(errors "")
  foreach(file IN LISTS files)
    morv_unit_of_path(${file} from)
    if(from STREQUAL "")
      continue()
    endif()
    file(STRINGS ${src_dir}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(inc ${CMAKE_MATCH_1})
      if(NOT EXISTS ${src_dir}/${inc})
        continue()  # beside the file, or made by the build
      endif()
      morv_unit_of_path(${inc} to)
      if(to STREQUAL "")
        continue()
      endif()
      morv_check_edge(${from} ${to} "src/${file} includes \"${inc}\"" errors)
    endforeach()
  endforeach()
  morv_fail_on_edges("a folder depends on one above it" "${errors}")
endfunction()

# Every morv_ target of `targets` links only targets of its own folder or
# of lower floors.
function(morv_check_links)
  set(errors "")
  foreach(target IN LISTS ARGN)
    morv_unit_of_target(${target} from)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${target} LINK_LIBRARIES)
    endif()
    if(NOT deps)
      continue()
    endif()
    foreach(dep IN LISTS deps)
      morv_unit_of_target(${dep} to)
      morv_floor_of("${to}" to_floor)
      if(to STREQUAL "" OR to_floor EQUAL -1)
        continue()  # a system library, GoogleTest, or the artwork
      endif()
      morv_check_edge(${from} ${to} "${target} links ${dep}" errors)
    endforeach()
  endforeach()
  morv_fail_on_edges("a target links one above it" "${errors}")
endfunction()
