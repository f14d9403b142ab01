# Holds every #include of ours to the layers and to what its target links.
#
#   cmake -DGRAPH=<build>/include-graph.cmake -P tools/checks/CheckIncludes.cmake
#
# The graph is written at configure time by moodslope_export_graph: each target's folder,
# sources and the closure of our libraries it links. Every source of a target, and every header
# in a library's folder, is read; each quoted include that names a file of the repository must
# belong to the target itself or to a library in its closure, and no layer may reach above
# itself:
#
#   engine/   knows only engine/
#   modules/  engine/ and modules/
#   orvel/    engine/, modules/ and orvel/
#   game/     everything but app/
#   app/      everything
#   tests/, bench/, tools/ and the rest: everything but app/; no layer uses them
#
# A header of a layer folder that no library owns is reported too; header-only helpers of the
# tests and tools are not libraries and may be included freely. Declared dependencies are held
# to the same layers. Prints one line per violation and fails
# when there is any.

cmake_minimum_required(VERSION 3.25)
if(NOT GRAPH OR NOT EXISTS "${GRAPH}")
    message(FATAL_ERROR "CheckIncludes: pass -DGRAPH=<the include-graph.cmake written at configure time>")
endif()
include("${GRAPH}")

# Rank of the layer a repository-relative path lives in; "" for folders outside the layers.
function(layer_of relative out)
    string(REGEX MATCH "^[^/]+" top "${relative}")
    set(rank "")
    if(top STREQUAL "engine")
        set(rank 0)
    elseif(top STREQUAL "modules")
        set(rank 1)
    elseif(top STREQUAL "orvel")
        set(rank 2)
    elseif(top STREQUAL "game")
        set(rank 3)
    elseif(top STREQUAL "app")
        set(rank 9)
    endif()
    set(${out} "${rank}" PARENT_SCOPE)
endfunction()

# Whether code in `from` (repository-relative) may use code in `to`; `why` names the rule broken.
function(layer_allows from to out why)
    layer_of("${from}" from_rank)
    layer_of("${to}" to_rank)
    set(allowed TRUE)
    set(reason "")
    string(REGEX MATCH "^[^/]+" from_top "${from}")
    string(REGEX MATCH "^[^/]+" to_top "${to}")
    if(to_rank STREQUAL "9" AND NOT from_rank STREQUAL "9")
        set(allowed FALSE)
        set(reason "nothing outside app/ may use app/")
    elseif(NOT from_rank STREQUAL "" AND to_rank STREQUAL "")
        set(allowed FALSE)
        set(reason "${from_top}/ may not use ${to_top}/, which is not part of the game")
    elseif(NOT from_rank STREQUAL "" AND to_rank GREATER from_rank)
        set(allowed FALSE)
        set(reason "${from_top}/ may not use ${to_top}/, a higher layer")
    endif()
    set(${out} ${allowed} PARENT_SCOPE)
    set(${why} "${reason}" PARENT_SCOPE)
endfunction()

set(violations 0)
macro(report line)
    message("${line}")
    math(EXPR violations "${violations} + 1")
endmacro()

# Which library owns each folder: its headers are that library's.
set(owned_dirs "")
foreach(target IN LISTS GRAPH_TARGETS)
    if(GRAPH_${target}_KIND MATCHES "LIBRARY")
        set(dir "${GRAPH_${target}_DIR}")
        if(DEFINED owner_${dir})
            report("${target} and ${owner_${dir}} both live in ${dir}: a folder's headers must have one library")
        else()
            set(owner_${dir} ${target})
            list(APPEND owned_dirs "${dir}")
        endif()
    endif()
endforeach()

foreach(target IN LISTS GRAPH_TARGETS)
    file(RELATIVE_PATH target_rel "${GRAPH_ROOT}" "${GRAPH_${target}_DIR}")
    foreach(dep IN LISTS GRAPH_${target}_DEPS)
        file(RELATIVE_PATH dep_rel "${GRAPH_ROOT}" "${GRAPH_${dep}_DIR}")
        layer_allows("${target_rel}" "${dep_rel}" allowed why)
        if(NOT allowed)
            report("${target} (${target_rel}) links ${dep} (${dep_rel}): ${why}")
        endif()
    endforeach()

    set(files ${GRAPH_${target}_SOURCES})
    if(GRAPH_${target}_KIND MATCHES "LIBRARY")
        file(GLOB headers "${GRAPH_${target}_DIR}/*.h" "${GRAPH_${target}_DIR}/*.hpp")
        list(APPEND files ${headers})
    endif()
    list(REMOVE_DUPLICATES files)
    foreach(file IN LISTS files)
        if(NOT file MATCHES "\\.(c|cc|cpp|h|hpp)$" OR NOT EXISTS "${file}")
            continue()
        endif()
        file(RELATIVE_PATH file_rel "${GRAPH_ROOT}" "${file}")
        get_filename_component(file_dir "${file}" DIRECTORY)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
            # Rooted at the repository first, as our includes are written; then beside the file.
            if(EXISTS "${GRAPH_ROOT}/${included}" AND NOT IS_DIRECTORY "${GRAPH_ROOT}/${included}")
                set(header "${GRAPH_ROOT}/${included}")
            elseif(EXISTS "${file_dir}/${included}" AND NOT IS_DIRECTORY "${file_dir}/${included}")
                cmake_path(SET header NORMALIZE "${file_dir}/${included}")
            else()
                continue()  # an outside library's header or a generated one
            endif()
            file(RELATIVE_PATH header_rel "${GRAPH_ROOT}" "${header}")
            get_filename_component(header_dir "${header}" DIRECTORY)
            if(header_dir STREQUAL GRAPH_${target}_DIR AND NOT DEFINED owner_${header_dir})
                continue()  # a header beside an executable's sources is the executable's own
            endif()
            layer_allows("${file_rel}" "${header_rel}" allowed why)
            if(NOT allowed)
                report("${file_rel} (${target}) includes ${header_rel}: ${why}")
                continue()
            endif()
            if(NOT DEFINED owner_${header_dir})
                layer_of("${header_rel}" header_rank)
                if(header_rank STREQUAL "")
                    continue()  # a header-only helper of the tests or tools
                endif()
                file(RELATIVE_PATH header_dir_rel "${GRAPH_ROOT}" "${header_dir}")
                report("${file_rel} (${target}) includes ${header_rel}, but no library owns ${header_dir_rel}/")
                continue()
            endif()
            set(owner ${owner_${header_dir}})
            if(NOT owner STREQUAL target AND NOT owner IN_LIST GRAPH_${target}_CLOSURE)
                report("${file_rel} (${target}) includes ${header_rel} of ${owner}, which ${target} does not link")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include or dependency violation(s)")
endif()
list(LENGTH GRAPH_TARGETS count)
message(STATUS "includes of ${count} targets hold to their layers and dependencies")
