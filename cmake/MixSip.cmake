# Shared helpers: one library target per folder, one test binary per test folder.

set(MIXSIP_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual)
# g++ 12 reports false -Wrestrict overlaps inside libstdc++'s string code at -O2 (its bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND MIXSIP_WARNINGS -Wno-restrict)
endif()
# Sanitizer instrumentation makes g++'s flow analysis report uninitialised reads that are not there.
if(MIXSIP_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND MIXSIP_WARNINGS -Wno-maybe-uninitialized)
endif()

function(mixsip_warnings target)
    target_compile_options(${target} PRIVATE ${MIXSIP_WARNINGS})
endfunction()

# mixsip_library(name FOLDERS dir... [EXCLUDE dir...] DEPS target...): every .cpp under the
# folders but not under the excluded ones; an interface target while it has no sources.
function(mixsip_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "FOLDERS;EXCLUDE;DEPS")
    set(sources "")
    foreach(folder ${ARG_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(folder ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        if(MIXSIP_UNITY)
            set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
        endif()
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        mixsip_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# The test programs share one precompiled header of the test framework and the JSON library: a
# test file spends much of its compile time on those. A shared header needs the same macros
# everywhere, and the window library's flags define _REENTRANT for the programs that link it, so
# every test program defines it (glibc ignores it).
set(MIXSIP_TEST_DEFINITIONS MIXSIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" _REENTRANT)
# g++ 12 reports out-of-bounds copies inside libstdc++'s strings when a test joins the checkout's
# path, a constant, to another; whether it does depends on the path's length (its bug 105651 and
# kin). The sanitizer builds check the real bounds.
set(MIXSIP_TEST_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(MIXSIP_TEST_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
# Test code only drives the libraries, which keep their optimisation; unoptimised, a test file
# compiles in about two thirds of the time.
list(APPEND MIXSIP_TEST_OPTIONS -O0)
function(mixsip_test_pch)
    if(TARGET mixsip_test_pch)
        return()
    endif()
    add_library(mixsip_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/TestPch.cpp)
    target_link_libraries(mixsip_test_pch PRIVATE GTest::gtest GTest::gmock
        nlohmann_json::nlohmann_json)
    target_compile_definitions(mixsip_test_pch PRIVATE ${MIXSIP_TEST_DEFINITIONS})
    mixsip_warnings(mixsip_test_pch)
    target_compile_options(mixsip_test_pch PRIVATE ${MIXSIP_TEST_OPTIONS})
    target_precompile_headers(mixsip_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
        <nlohmann/json.hpp>)
endfunction()

# mixsip_test_program(target sources... DEPS deps... LABEL label)
function(mixsip_test_program target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LABEL" "SOURCES;DEPS")
    mixsip_test_pch()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE ${MIXSIP_TEST_DEFINITIONS})
    mixsip_warnings(${target})
    target_compile_options(${target} PRIVATE ${MIXSIP_TEST_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM mixsip_test_pch)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${ARG_LABEL})
endfunction()

# mixsip_tests(name folder deps...): tests/<folder>/**/*.cpp into tests_<name>, linked with the
# deps and the test support. Files that say "// ctest-label: threads" go into
# tests_<name>_threads, labelled for the ThreadSanitizer run.
function(mixsip_tests name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(plain "")
    set(threaded "")
    foreach(src ${sources})
        file(STRINGS ${src} marker REGEX "^// ctest-label: threads")
        if(marker)
            list(APPEND threaded ${src})
        else()
            list(APPEND plain ${src})
        endif()
    endforeach()
    set(deps ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main PkgConfig::HTTPLIB)
    # The developer tools stand apart from the engine, so their tests do too.
    if(NOT name STREQUAL "tools")
        list(APPEND deps engine_testing)
    endif()
    if(plain)
        mixsip_test_program(tests_${name} SOURCES ${plain} DEPS ${deps} LABEL ${name})
    endif()
    if(threaded)
        mixsip_test_program(tests_${name}_threads SOURCES ${threaded} DEPS ${deps}
            LABEL ${name}_threads)
        if(NOT TARGET threads_tests)
            add_custom_target(threads_tests)
        endif()
        add_dependencies(threads_tests tests_${name}_threads)
    endif()
endfunction()
