# Helpers that give every folder of ours the same shape: one static library per folder,
# warnings as errors, includes rooted at the repository.

set(MOODSLOPE_SANITIZE "" CACHE STRING "Sanitizers for every target (address;undefined)")
if(MOODSLOPE_SANITIZE)
    string(REPLACE ";" "," _moodslope_san "${MOODSLOPE_SANITIZE}")
    add_compile_options(-fsanitize=${_moodslope_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${_moodslope_san})
    # GCC's flow analysis under the sanitizers reports uninitialised reads inside the standard
    # library (<regex>) that are not there.
    add_compile_options(-Wno-maybe-uninitialized)
    if("thread" IN_LIST MOODSLOPE_SANITIZE)
        # Boost.Asio's handlers use fences, which the thread sanitizer does not model; GCC warns
        # at every one. The sanitizer still sees the locks and atomics, which is what our code
        # shares data through.
        add_compile_options(-Wno-tsan)
    endif()
endif()

# Every test program links whole game libraries with their debug information (over 200 MB
# each, some 6 GB for a build tree); compressed at link time they take a quarter of that, and
# debuggers read them as they are. Objects stay as they are, so cached compiles still match.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" MOODSLOPE_LINKER_COMPRESSES_DEBUG)
if(MOODSLOPE_LINKER_COMPRESSES_DEBUG)
    add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# The sanitizer builds of ./x test compile only some suites: with this set, only the test
# suites in these folders (relative to the checkout, each with what is below it) are defined,
# and nothing else of ours is built unless they need it.
set(MOODSLOPE_TEST_FOLDERS "" CACHE STRING "Only the test suites below these folders (empty: every suite)")

function(_moodslope_suite_wanted out)
    set(wanted TRUE)
    if(MOODSLOPE_TEST_FOLDERS)
        set(wanted FALSE)
        file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
        foreach(folder IN LISTS MOODSLOPE_TEST_FOLDERS)
            if(here STREQUAL folder OR here MATCHES "^${folder}/")
                set(wanted TRUE)
            endif()
        endforeach()
    endif()
    set(${out} ${wanted} PARENT_SCOPE)
endfunction()

set(MOODSLOPE_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets" CACHE PATH "Where the game reads its authored content")

function(moodslope_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
    if(MOODSLOPE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Our own libraries register their component and asset types from static initialisers, which
# a linker drops when nothing names them. So every executable takes each of our libraries it
# depends on whole, in one --whole-archive group ahead of everything else; libraries link
# each other normally. The group is worked out once every folder has been configured, so a
# library defined after the executable still counts. docs/build.md tells the whole story.
function(_moodslope_link target visibility)
    target_link_libraries(${target} ${visibility} ${ARGN})
endfunction()

function(_moodslope_collect_ours out)
    get_property(ours GLOBAL PROPERTY MOODSLOPE_LIBRARIES)
    set(found ${${out}})
    foreach(dep IN LISTS ARGN)
        if(dep IN_LIST ours AND NOT dep IN_LIST found)
            list(APPEND found ${dep})
            get_target_property(kind ${dep} TYPE)
            if(kind STREQUAL "INTERFACE_LIBRARY")
                get_target_property(next ${dep} INTERFACE_LINK_LIBRARIES)
            else()
                get_target_property(next ${dep} LINK_LIBRARIES)
            endif()
            if(next)
                _moodslope_collect_ours(found ${next})
            endif()
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_moodslope_link_whole target)
    set(closure "")
    _moodslope_collect_ours(closure ${ARGN})
    set(files "")
    foreach(lib IN LISTS closure)
        get_target_property(kind ${lib} TYPE)
        if(kind STREQUAL "STATIC_LIBRARY")
            list(APPEND files "$<TARGET_FILE:${lib}>")
        endif()
    endforeach()
    if(files)
        set_property(TARGET ${target} PROPERTY MOODSLOPE_WHOLE_ARCHIVE "-Wl,--whole-archive" ${files}
                                                                      "-Wl,--no-whole-archive")
    endif()
endfunction()

# moodslope_library(<name> [SOURCES files...] [DEPS targets...])
# Without SOURCES, every .cpp in the calling folder (not below it) is compiled.
function(moodslope_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    set_property(GLOBAL APPEND PROPERTY MOODSLOPE_LIBRARIES ${name})
    if(MOODSLOPE_TEST_FOLDERS)
        set(exclude EXCLUDE_FROM_ALL)  # built only when a wanted suite needs it
    endif()
    if(ARG_SOURCES)
        add_library(${name} STATIC ${exclude} ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        moodslope_warnings(${name})
        _moodslope_link(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        _moodslope_link(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# moodslope_executable(<name> SOURCES files... DEPS targets...)
function(moodslope_executable name)
    cmake_parse_arguments(ARG "SUITE" "" "SOURCES;DEPS" ${ARGN})
    if(MOODSLOPE_TEST_FOLDERS AND NOT ARG_SUITE)
        set(exclude EXCLUDE_FROM_ALL)
    endif()
    add_executable(${name} ${exclude} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    moodslope_warnings(${name})
    # The whole group goes first on the link line; what it holds is filled in at the end.
    target_link_libraries(${name} PRIVATE "$<GENEX_EVAL:$<TARGET_PROPERTY:${name},MOODSLOPE_WHOLE_ARCHIVE>>")
    _moodslope_link(${name} PRIVATE ${ARG_DEPS})
    # Deferred calls see their arguments only when they run, so the names are written in now.
    list(JOIN ARG_DEPS " " deps)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _moodslope_link_whole ${name} ${deps})")
endfunction()

# moodslope_test(<name> [SOURCES files...] DEPS targets... [LABELS label] [DRAWS])
# Without SOURCES, every *Test.cpp in the calling folder is compiled. Each TEST becomes a
# CTest case; labels: unit, scenario, render, net (one each: the discovered tests' property
# list pairs keys and values, so a second label would swallow the next key). DRAWS marks a
# suite of another label that also draws through GL, as every render suite does.
function(moodslope_test name)
    cmake_parse_arguments(ARG "DRAWS" "" "SOURCES;DEPS;LABELS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(NOT ARG_SOURCES)
        return()  # a suite folder with no tests yet
    endif()
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    _moodslope_suite_wanted(wanted)
    if(wanted)
        set(suite SUITE)
    endif()
    moodslope_executable(${name} ${suite} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} moodslope_testsupport GTest::gtest_main
                         GTest::gtest GTest::gmock)
    if(NOT wanted)
        # Defined, so its folder may still name it, but neither built nor run.
        return()
    endif()
    set(environment "")
    if(MOODSLOPE_SANITIZE AND ("render" IN_LIST ARG_LABELS OR ARG_DRAWS))
        # The system's GL driver keeps allocations for the life of the process.
        set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}" ${environment}
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# moodslope_bench(<name> SOURCES files... DEPS targets...): built to bin/bench_<name>.
function(moodslope_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    moodslope_executable(bench_${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Adds every direct subfolder of the calling folder that has a CMakeLists.txt.
function(moodslope_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Walks the directory tree from `dir` and appends every target defined in it to `out`.
function(_moodslope_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        _moodslope_targets_below(${child} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# moodslope_export_graph(<file>): writes, for every target of ours, its folder, its source
# files and every library of ours it reaches through its link dependencies, as CMake knows
# them. tools/checks/CheckIncludes.cmake reads it to hold each #include to what its target
# depends on. Call once, after every folder has been added.
function(moodslope_export_graph file)
    _moodslope_targets_below(${PROJECT_SOURCE_DIR} targets)
    set(ours "")
    foreach(target IN LISTS targets)
        get_target_property(kind ${target} TYPE)
        if(kind MATCHES "^(STATIC_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
            list(APPEND ours ${target})
        endif()
    endforeach()
    # The walk below follows the libraries registered by moodslope_library only.
    set(text "# Written by moodslope_export_graph at configure time; do not edit.\n")
    string(APPEND text "set(GRAPH_ROOT \"${PROJECT_SOURCE_DIR}\")\nset(GRAPH_TARGETS ${ours})\n")
    foreach(target IN LISTS ours)
        get_target_property(kind ${target} TYPE)
        get_target_property(dir ${target} SOURCE_DIR)
        if(kind STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${target} INTERFACE_LINK_LIBRARIES)
            set(sources "")
        else()
            get_target_property(direct ${target} LINK_LIBRARIES)
            get_target_property(sources ${target} SOURCES)
        endif()
        if(NOT direct)
            set(direct "")
        endif()
        set(closure "")
        _moodslope_collect_ours(closure ${direct})
        list(REMOVE_ITEM closure ${target})
        set(files "")
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE source)
            list(APPEND files ${source})
        endforeach()
        set(declared "")
        foreach(dep IN LISTS direct)
            if(dep IN_LIST ours)
                list(APPEND declared ${dep})
            endif()
        endforeach()
        string(APPEND text "set(GRAPH_${target}_KIND ${kind})\nset(GRAPH_${target}_DIR \"${dir}\")\n"
               "set(GRAPH_${target}_SOURCES \"${files}\")\nset(GRAPH_${target}_DEPS ${declared})\n"
               "set(GRAPH_${target}_CLOSURE ${closure})\n")
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
