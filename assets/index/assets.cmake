# The pack index Assets/AssetBundle/index.json: every top folder below Assets/AssetBundle/
# is one pack. It lists whatever the other asset rules produced, so it is written after
# all of them, each time the asset target builds (and only rewritten when it changes).
set(_quadrace_index_script ${CMAKE_CURRENT_LIST_DIR}/WriteIndex.cmake)
function(_quadrace_add_asset_index)
  add_custom_command(TARGET quadrace_assets POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${QUADRACE_DATA_DIR} -P ${_quadrace_index_script}
    VERBATIM)
endfunction()
cmake_language(DEFER CALL _quadrace_add_asset_index)
