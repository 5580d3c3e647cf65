# The browser build (Emscripten). Emscripten's own ports download their sources, so every C library
# comes from the prefix that scripts/web-libs.sh builds from Debian's source packages, linked by the
# full path of its archive (a plain -lSDL2_mixer would switch the ports on). The targets carry the
# names the desktop build gets from pkg-config and find_package, so the libraries' CMake files are the
# same for both builds.
set(QUADRACE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
  "The libraries built for the browser (scripts/web-libs.sh)")
# The build-time tools run on the build machine, so the asset tree comes from a desktop build.
set(QUADRACE_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/dev/data" CACHE PATH
  "The asset tree of a desktop build, packaged for the page")

foreach(_lib SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype png16 z crypto)
  if(NOT EXISTS "${QUADRACE_WEB_PREFIX}/lib/lib${_lib}.a")
    message(FATAL_ERROR "lib${_lib}.a is missing from ${QUADRACE_WEB_PREFIX}: run scripts/web-libs.sh first")
  endif()
endforeach()

function(_quadrace_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(_archives "")
  foreach(_lib ${ARGN})
    list(APPEND _archives "${QUADRACE_WEB_PREFIX}/lib/lib${_lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QUADRACE_WEB_PREFIX}/include;${QUADRACE_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${_archives}")
endfunction()

# Each with what it needs below it, in link order.
_quadrace_web_library(PkgConfig::SDL2 SDL2)
_quadrace_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype z SDL2)
_quadrace_web_library(PkgConfig::SDL2_IMAGE SDL2_image png16 z SDL2)
_quadrace_web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
_quadrace_web_library(PkgConfig::PNG png16 z)
_quadrace_web_library(OpenSSL::Crypto crypto)

# nlohmann-json is headers only; its Debian copy is used as it is, without the rest of the host's
# include folder.
set(_json_include "${CMAKE_BINARY_DIR}/host-include")
file(COPY /usr/include/nlohmann DESTINATION "${_json_include}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_json_include}")

# Emscripten's C++ library (libc++ 13) has coroutines only as std::experimental, and neither
# std::bit_cast nor floating-point std::to_chars/from_chars. Its own coroutine header, moved into
# std, stands in for <coroutine>; the rest comes from a header included first in every C++ file.
file(READ /usr/share/emscripten/cache/sysroot/include/c++/v1/experimental/coroutine _coroutine)
string(REPLACE "_LIBCPP_BEGIN_NAMESPACE_EXPERIMENTAL_COROUTINES" "_LIBCPP_BEGIN_NAMESPACE_STD" _coroutine "${_coroutine}")
string(REPLACE "_LIBCPP_END_NAMESPACE_EXPERIMENTAL_COROUTINES" "_LIBCPP_END_NAMESPACE_STD" _coroutine "${_coroutine}")
string(REPLACE "_VSTD_CORO" "std" _coroutine "${_coroutine}")
string(REPLACE "_LIBCPP_EXPERIMENTAL_COROUTINE" "QUADRACE_WEB_COROUTINE" _coroutine "${_coroutine}")
# Rewritten only when it changes, so a new configure does not rebuild everything.
file(WRITE "${CMAKE_BINARY_DIR}/coroutine.new" "${_coroutine}")
configure_file("${CMAKE_BINARY_DIR}/coroutine.new" "${_json_include}/coroutine" COPYONLY)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/libcxx_compat.h>")

# One thread: threads in a page need cross-origin isolation headers from the server.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The game catches the exceptions of its JSON parser and of its own event bus. Its coroutines hand
# control from one to the next with tail calls, which WebAssembly has as a feature of its own
# (in every current browser).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

