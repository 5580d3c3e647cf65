# Build settings: the development file is copied beside the asset tree.
set(_settings_src ${CMAKE_CURRENT_LIST_DIR}/settings.dev.json)
set(_settings_out ${QUADRACE_DATA_DIR}/settings.json)
add_custom_command(OUTPUT ${_settings_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${_settings_src} ${_settings_out}
  DEPENDS ${_settings_src}
  COMMENT "Copying build settings")
quadrace_asset_outputs(${_settings_out})
