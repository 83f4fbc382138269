# The part ratings the design review reads, copied from data/parts/ into build/parts/
# beside the program, and installed beside the program's data.

set(TREVANT_PARTS_FILES "")
file(GLOB parts_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/parts/*.txt)
foreach(table ${parts_tables})
  get_filename_component(name "${table}" NAME)
  set(output "${CMAKE_BINARY_DIR}/parts/${name}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${table}" "${output}"
    DEPENDS "${table}"
    VERBATIM)
  list(APPEND TREVANT_PARTS_FILES "${output}")
endforeach()

add_custom_target(trevant_parts ALL DEPENDS ${TREVANT_PARTS_FILES})
# Installed as the whole folder, with every other folder of data/ (cmake/package.cmake).
