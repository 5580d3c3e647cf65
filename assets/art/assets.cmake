# Sprite sheets: every folder here is one sheet. Its SVG pictures are rasterised with
# rsvg-convert at their own size (one SVG pixel is one canvas unit) and packed into
# Assets/AssetBundle/Atlas/<Sheet>.png with the index <Sheet>.json; sheet.json in the
# folder, when present, gives pivots and nine-slice borders.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_atlas_dir ${QUADRACE_DATA_DIR}/Assets/AssetBundle/Atlas)
file(GLOB _art_sheets LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*)
list(SORT _art_sheets)
foreach(_sheet_dir ${_art_sheets})
  if(NOT IS_DIRECTORY ${_sheet_dir})
    continue()
  endif()
  get_filename_component(_sheet ${_sheet_dir} NAME)
  file(GLOB _svgs CONFIGURE_DEPENDS ${_sheet_dir}/*.svg)
  list(SORT _svgs)
  set(_raster_dir ${CMAKE_BINARY_DIR}/art/${_sheet})
  set(_pngs "")
  foreach(_svg ${_svgs})
    get_filename_component(_name ${_svg} NAME_WE)
    set(_png ${_raster_dir}/${_name}.png)
    add_custom_command(OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_raster_dir}
      COMMAND ${RSVG_CONVERT} --format=png --output=${_png} ${_svg}
      DEPENDS ${_svg}
      COMMENT "Rasterising ${_sheet}/${_name}")
    list(APPEND _pngs ${_png})
  endforeach()
  set(_meta_args "")
  set(_meta_dep "")
  if(EXISTS ${_sheet_dir}/sheet.json)
    set(_meta_args --meta ${_sheet_dir}/sheet.json)
    set(_meta_dep ${_sheet_dir}/sheet.json)
  endif()
  add_custom_command(OUTPUT ${_atlas_dir}/${_sheet}.png ${_atlas_dir}/${_sheet}.json
    COMMAND atlaspack --name ${_sheet} --out ${_atlas_dir} --padding 2 ${_meta_args} ${_pngs}
    DEPENDS atlaspack ${_pngs} ${_meta_dep}
    COMMENT "Packing sprite sheet ${_sheet}")
  quadrace_asset_outputs(${_atlas_dir}/${_sheet}.png ${_atlas_dir}/${_sheet}.json)
endforeach()
