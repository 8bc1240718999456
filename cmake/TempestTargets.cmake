# Helpers that give every target of ours the same warnings and layout rules.

function(tempest_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
    -Werror
    -Wno-restrict)  # GCC 12 reports false positives inside libstdc++ string code
endfunction()

# Test code is built for compile speed: it drives the optimised game code but needs
# little optimisation of its own (outside Debug builds it is compiled at -O1), and
# each test binary parses GoogleTest once, as a precompiled header.
function(tempest_test_code target)
  # GCC 12 at -O1 reports false bounds and overflows inside libstdc++ string code.
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1> -Wno-array-bounds -Wno-stringop-overflow)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector>)
endfunction()

# tempest_layer(NAME <target> DIR <folders under src>... [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# One static library per layer or game folder; every .cpp below DIR belongs to it,
# so adding a file never means editing a CMake list. DEPS are the libraries of the
# folders directly below that this one includes; none is above it.
# PRIVATE_DEPS are linked in but their headers stay out of reach of the users.
function(tempest_layer)
  cmake_parse_arguments(L "" "NAME" "DIR;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir ${L_DIR})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${L_NAME} STATIC ${sources})
  target_include_directories(${L_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
  if(L_PRIVATE_DEPS)
    target_link_libraries(${L_NAME} PRIVATE ${L_PRIVATE_DEPS})
  endif()
  tempest_warnings(${L_NAME})
endfunction()

# tempest_test_binary(NAME <target> DIR <folder under tests> DEPS <targets>...)
# One test binary per top-level source folder, mirroring src/.
function(tempest_test_binary)
  cmake_parse_arguments(T "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*.cpp")
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE tempest_testcommon ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  tempest_warnings(${T_NAME})
  tempest_test_code(${T_NAME})
  # The environment (dummy SDL drivers, the assets folder) comes from the test presets:
  # gtest_discover_tests cannot pass a list-valued ENVIRONMENT property.
  # Each test is labelled with its binary, so a pass can run one binary's tests
  # (the ThreadSanitizer pass of tools/test.sh runs the platform's).
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${T_NAME})
endfunction()
