# The font and its licence, copied into Assets/AssetBundle/Fonts/.
set(_font_dir ${QUADRACE_DATA_DIR}/Assets/AssetBundle/Fonts)
set(_font_outputs "")
foreach(_file DejaVuSans.ttf DejaVuSans-Bold.ttf LICENSE)
  set(_out ${_font_dir}/${_file})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${_file} ${_out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_file}
    COMMENT "Copying ${_file}")
  list(APPEND _font_outputs ${_out})
endforeach()
quadrace_asset_outputs(${_font_outputs})
