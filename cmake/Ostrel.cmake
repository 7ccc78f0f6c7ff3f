# Project-wide helpers: one static library per source folder, one test
# executable per test folder, and the warning flags for our own code.

function(ostrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

# ostrel_library(<name> [QT] [DEPS <targets>...])
# Builds every .cpp of the calling folder into a static library. Headers are
# included as "<folder-relative-to-src>/Header.h", e.g. "engine/WorkingState.h".
function(ostrel_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A layer whose first classes are not written yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  ostrel_warnings(${name})
endfunction()

# ostrel_test(<name> LABEL unit|gui|x11|wayland [SOURCES ...] [DEPS ...] [TIMEOUT s] [PROCESSORS n])
# One GoogleTest executable; its cases are registered with CTest one by one.
# gui tests run on Qt's offscreen platform; x11 tests start their own Xvfb;
# wayland tests their own headless compositor. PROCESSORS tells CTest how many
# cores one case keeps busy, so parallel runs leave room for it.
function(ostrel_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT;PROCESSORS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Header-only test steps and stand-ins are included as "support/…".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  ostrel_warnings(${name})
  target_compile_definitions(${name} PRIVATE
    OSTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" OSTREL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_LABEL STREQUAL "gui")
    # The test list is read by running the executable, before ENVIRONMENT
    # applies; run it (and the cases) through env so widgets never look for
    # a display.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;QT_QPA_PLATFORM=offscreen")
  endif()
  # Every case keeps its temporary files in the run's own folder (see
  # tests/CMakeLists.txt), which goes when the run ends: death tests abort
  # their children before any destructor can clean up after them.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} PROCESSORS ${ARG_PROCESSORS}
               ENVIRONMENT "TMPDIR=${OSTREL_TEST_TEMPORARY_FOLDER}" FIXTURES_REQUIRED TemporaryFolder)
endfunction()
