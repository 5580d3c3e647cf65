# The screen configuration: screen name -> asset path of its layout, read by the screen manager.
set(_uiconfig_src ${CMAKE_CURRENT_LIST_DIR}/UIConfig.json)
set(_uiconfig_out ${QUADRACE_DATA_DIR}/Assets/AssetBundle/UIConfig/UIConfig.json)
add_custom_command(OUTPUT ${_uiconfig_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${_uiconfig_src} ${_uiconfig_out}
  DEPENDS ${_uiconfig_src}
  COMMENT "Copying the screen configuration")
quadrace_asset_outputs(${_uiconfig_out})
