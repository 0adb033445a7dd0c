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
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        mixsip_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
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
        add_executable(tests_${name} ${plain})
        target_link_libraries(tests_${name} PRIVATE ${deps})
        target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR})
        target_compile_definitions(tests_${name} PRIVATE MIXSIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        mixsip_warnings(tests_${name})
        gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS ${name})
    endif()
    if(threaded)
        add_executable(tests_${name}_threads ${threaded})
        target_link_libraries(tests_${name}_threads PRIVATE ${deps})
        target_include_directories(tests_${name}_threads PRIVATE ${CMAKE_SOURCE_DIR})
        target_compile_definitions(tests_${name}_threads PRIVATE
            MIXSIP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        mixsip_warnings(tests_${name}_threads)
        gtest_discover_tests(tests_${name}_threads DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS ${name}_threads)
        if(NOT TARGET threads_tests)
            add_custom_target(threads_tests)
        endif()
        add_dependencies(threads_tests tests_${name}_threads)
    endif()
endfunction()
