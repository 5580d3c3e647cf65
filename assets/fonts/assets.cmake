# The fonts, cut to the characters the game can show (subset.py, with Debian's pyftsubset), and
# their licence, into Assets/AssetBundle/Fonts/.
find_program(QUADRACE_PYTHON3 NAMES python3 REQUIRED)
find_program(QUADRACE_PYFTSUBSET pyftsubset REQUIRED)
set(_font_dir ${QUADRACE_DATA_DIR}/Assets/AssetBundle/Fonts)
set(_font_outputs "")
# The texts the game shows come from the tables and the screen layouts.
file(GLOB_RECURSE _font_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/tables/*.json
  ${PROJECT_SOURCE_DIR}/assets/prefabs/*.json)
foreach(_file DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(_out ${_font_dir}/${_file})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_font_dir}
    COMMAND ${QUADRACE_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/subset.py ${CMAKE_CURRENT_LIST_DIR}/${_file} ${_out}
      ${PROJECT_SOURCE_DIR}/assets/tables ${PROJECT_SOURCE_DIR}/assets/prefabs
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_file} ${CMAKE_CURRENT_LIST_DIR}/subset.py ${_font_texts}
    COMMENT "Cutting ${_file} to the game's characters")
  list(APPEND _font_outputs ${_out})
endforeach()
set(_out ${_font_dir}/LICENSE)
add_custom_command(OUTPUT ${_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/LICENSE ${_out}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/LICENSE
  COMMENT "Copying the fonts' licence")
list(APPEND _font_outputs ${_out})
quadrace_asset_outputs(${_font_outputs})
