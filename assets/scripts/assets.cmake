# Driver scripts shipped with the game: the demo it plays when there is no window.
file(GLOB _scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
set(_script_outputs "")
foreach(_script ${_scripts})
  get_filename_component(_name ${_script} NAME)
  set(_out ${QUADRACE_DATA_DIR}/scripts/${_name})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${_script} ${_out}
    DEPENDS ${_script}
    COMMENT "Copying script ${_name}")
  list(APPEND _script_outputs ${_out})
endforeach()
quadrace_asset_outputs(${_script_outputs})
