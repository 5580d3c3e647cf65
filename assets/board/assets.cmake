# The board: boardgen turns the board description into the board's cells and home slots, written as
# prefabs below Assets/AssetBundle/Prefabs/Board/ for the board screen's layout to include.
set(_board_source ${CMAKE_CURRENT_LIST_DIR}/board.json)
set(_board_prefab_dir ${QUADRACE_DATA_DIR}/Assets/AssetBundle/Prefabs/Board)
set(_board_outputs ${_board_prefab_dir}/BoardGrid.prefab)
foreach(_seat 0 1 2 3)
  list(APPEND _board_outputs ${_board_prefab_dir}/Home${_seat}.prefab)
endforeach()
add_custom_command(OUTPUT ${_board_outputs}
  COMMAND boardgen --board ${_board_source} --prefabs ${_board_prefab_dir}
  DEPENDS boardgen ${_board_source}
  COMMENT "Generating the board's cells from board.json")
quadrace_asset_outputs(${_board_outputs})

# Ready-made parts for the board screen's layout, copied beside the generated ones: the die's
# rolling animation and the token's pulse and arrow clips.
foreach(_part DiceAni.prefab Token.clip)
  add_custom_command(OUTPUT ${_board_prefab_dir}/${_part}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${_part}.json ${_board_prefab_dir}/${_part}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${_part}.json
    COMMENT "Copying board part ${_part}")
  quadrace_asset_outputs(${_board_prefab_dir}/${_part})
endforeach()
