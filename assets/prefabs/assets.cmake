# Screen layouts. Every <path>.prefab.json below this folder becomes the asset
# Assets/AssetBundle/Prefabs/<path>.prefab, and any other <path>.<kind>.json (an animation
# clip file, say <path>.clip.json) the asset Assets/AssetBundle/Prefabs/<path>.<kind>.
#
# Parts of a layout that a build tool generates go to the same folder of the asset tree: the tool's
# rule writes ${QUADRACE_PREFAB_DATA_DIR}/<path>.prefab with quadrace_asset_outputs(), and a
# hand-written layout takes it in with a node {"include": "Assets/AssetBundle/Prefabs/<path>.prefab"}.
set(QUADRACE_PREFAB_DATA_DIR ${QUADRACE_DATA_DIR}/Assets/AssetBundle/Prefabs)
set(_prefab_outputs "")
file(GLOB_RECURSE _prefab_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*.json)
list(SORT _prefab_sources)
foreach(_rel ${_prefab_sources})
  string(REGEX REPLACE "\\.json$" "" _asset ${_rel})
  set(_out ${QUADRACE_PREFAB_DATA_DIR}/${_asset})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${_rel} ${_out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_rel}
    COMMENT "Copying layout ${_rel}")
  list(APPEND _prefab_outputs ${_out})
endforeach()
quadrace_asset_outputs(${_prefab_outputs})
