# Design tables: the exporter turns the JSON design data into the table file the game loads.
file(GLOB _table_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
set(_table_out ${QUADRACE_DATA_DIR}/Assets/AssetBundle/ConfigDefine/Table.bytes)
add_custom_command(OUTPUT ${_table_out}
  COMMAND tableexport ${CMAKE_CURRENT_LIST_DIR} ${_table_out}
  DEPENDS tableexport ${_table_sources}
  COMMENT "Exporting design tables to Table.bytes")
quadrace_asset_outputs(${_table_out})
