# Sounds: every recipe <name>.json here is rendered by our synthesiser. The music and every sound of
# a second or more ship as Ogg Vorbis (Debian's oggenc), Assets/AssetBundle/Audio/<name>.ogg; the
# short effects stay WAV files, where Vorbis would save little. The synthesised WAV files stay in
# the build folder (sounds/<name>.wav), so tests can look at the sound itself.
find_program(QUADRACE_OGGENC oggenc REQUIRED)
set(_ogg_sounds bgm match wheelwin start dingdong openBox)
file(GLOB _sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
set(_sound_dir ${QUADRACE_DATA_DIR}/Assets/AssetBundle/Audio)
set(_synth_dir ${CMAKE_BINARY_DIR}/sounds)
set(_sound_outputs "")
foreach(_recipe ${_sound_recipes})
  get_filename_component(_name ${_recipe} NAME_WE)
  if(_name IN_LIST _ogg_sounds)
    set(_wav ${_synth_dir}/${_name}.wav)
    set(_out ${_sound_dir}/${_name}.ogg)
    # A fixed stream serial number keeps the file the same from build to build.
    add_custom_command(OUTPUT ${_out} BYPRODUCTS ${_wav}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_sound_dir} ${_synth_dir}
      COMMAND synth ${_recipe} ${_wav}
      COMMAND ${QUADRACE_OGGENC} --quiet --quality=3 --serial=1 -o ${_out} ${_wav}
      DEPENDS synth ${_recipe}
      COMMENT "Synthesising sound ${_name} (Ogg Vorbis)")
  else()
    set(_out ${_sound_dir}/${_name}.wav)
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_sound_dir}
      COMMAND synth ${_recipe} ${_out}
      DEPENDS synth ${_recipe}
      COMMENT "Synthesising sound ${_name}")
  endif()
  list(APPEND _sound_outputs ${_out})
endforeach()
quadrace_asset_outputs(${_sound_outputs})
