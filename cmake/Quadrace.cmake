# Shared build helpers. Each source folder globs its own files, so adding a
# file never means editing a list in a shared CMakeLists.

set(QUADRACE_WARNINGS -Wall -Wextra)

# One-shot clean builds (CI, scripts/test.sh with CI set): each target's sources are compiled in
# unity batches, debug info is cut to line tables (stack traces and sanitizer reports keep their
# file:line), and lld links when it is there. Day-to-day builds keep one object per source, so an
# edit recompiles one file and a missing include still shows in that file.
option(QUADRACE_CI_BUILD "Unity batches, line-table debug info and lld, for clean one-shot builds" OFF)
if(QUADRACE_CI_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  add_compile_options(-g1)
  # GCC takes a source included into a batch for a header, and warns of every type there that has
  # a member from that file's anonymous namespace; the one-object-per-source build still warns of
  # real headers that do so.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  find_program(QUADRACE_LLD ld.lld)
  if(QUADRACE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

function(quadrace_apply_options target)
  target_compile_options(${target} PRIVATE ${QUADRACE_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PUBLIC
    QUADRACE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUADRACE_DATA_DIR="${QUADRACE_DATA_DIR}")
endfunction()

if(QUADRACE_FUZZ)
  # Every library is instrumented, so the fuzzers see coverage inside the code they test.
  # UBSan is left to the fuzz targets themselves: clang 14 fails on coroutines compiled
  # with coverage, ASan and UBSan together ("Cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

if(QUADRACE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quadrace_library(<name> [DEPS <targets>...]) : a static library from every
# .cpp below the current folder (except backend/ folders added explicitly).
function(quadrace_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    quadrace_apply_options(${name})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# quadrace_discover_tests(<target>) : registers each GoogleTest case of <target> with ctest, run
# without a real window or audio device and without the leak check.
function(quadrace_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests hands PROPERTIES on as a flat list, so a list value such as ENVIRONMENT
  # would keep only its first entry. The environment is set instead by a ctest include file that
  # runs after the one defining the discovered tests (and their list, <target>_TESTS).
  set(env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(CONFIGURE OUTPUT ${env_file} @ONLY CONTENT
    "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# quadrace_test(<name> [LIBS <libs>...] [ASSETS]) : one GoogleTest executable from
# every .cpp of the current test folder. LIBS defaults to the whole game; ASSETS
# makes the test wait for the asset build.
function(quadrace_test name)
  cmake_parse_arguments(ARG "ASSETS" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(NOT ARG_LIBS)
    set(ARG_LIBS quadrace_game)
  elseif(QUADRACE_CI_BUILD)
    # A unity batch is one archive member, so pulling one file of a game library pulls its whole
    # batch, and with it calls into libraries this test does not name. The whole game follows, in
    # layer order; only what the test reaches is taken from it.
    list(APPEND ARG_LIBS quadrace_game)
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  quadrace_apply_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_ASSETS)
    add_dependencies(${name} quadrace_assets)
  endif()
  quadrace_discover_tests(${name})
endfunction()

# Adds every sub-folder of <dir> that has a CMakeLists.txt.
function(quadrace_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
