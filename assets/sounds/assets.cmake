# Sounds: every recipe <name>.json here is rendered by our synthesiser to
# Assets/AssetBundle/Audio/<name>.wav.
file(GLOB _sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
set(_sound_dir ${QUADRACE_DATA_DIR}/Assets/AssetBundle/Audio)
set(_sound_outputs "")
foreach(_recipe ${_sound_recipes})
  get_filename_component(_name ${_recipe} NAME_WE)
  set(_out ${_sound_dir}/${_name}.wav)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_sound_dir}
    COMMAND synth ${_recipe} ${_out}
    DEPENDS synth ${_recipe}
    COMMENT "Synthesising sound ${_name}")
  list(APPEND _sound_outputs ${_out})
endforeach()
quadrace_asset_outputs(${_sound_outputs})
