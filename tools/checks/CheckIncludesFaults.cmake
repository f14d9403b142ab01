# Runs CheckIncludes.cmake on the fixture tree, which holds one fault of each kind, and
# fails unless the check fails and names every one of them (and nothing that is allowed).
cmake_minimum_required(VERSION 3.25)
set(fixture "${CMAKE_CURRENT_LIST_DIR}/fixture")
execute_process(COMMAND ${CMAKE_COMMAND} -DFIXTURE_ROOT=${fixture} -DGRAPH=${fixture}/graph.cmake
                        -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with faults:\n${output}")
endif()
set(expected
    "engine/core/Core.h (core) includes game/play/Play.h: engine/ may not use game/, a higher layer"
    "pool (modules/pool) links play (game/play): modules/ may not use game/, a higher layer"
    "modules/pool/Pool.cpp (pool) includes engine/draw/Draw.h of draw, which pool does not link"
    "game/play/Play.cpp (play) includes app/App.h: nothing outside app/ may use app/"
    "game/play/Play.cpp (play) includes tests/helper/Helper.h: game/ may not use tests/, which is not part of the game"
    "5 include or dependency violation(s)")
foreach(line IN LISTS expected)
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check did not report \"${line}\":\n${output}")
    endif()
endforeach()
message(STATUS "the check names each fault of the fixture")
