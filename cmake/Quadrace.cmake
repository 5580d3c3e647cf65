# Shared build helpers. Each source folder globs its own files, so adding a
# file never means editing a list in a shared CMakeLists.

set(QUADRACE_WARNINGS -Wall -Wextra)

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
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  quadrace_apply_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_ASSETS)
    add_dependencies(${name} quadrace_assets)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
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
