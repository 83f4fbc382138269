# The four series files, written at build time from the readable tables in data/series/
# into build/drive-c/MERIDALE/, and installed beside the program's data.
#
# TREVANT_BUILD_DRIVE_C and TREVANT_INSTALL_DRIVE_C name the folder that stands for drive C:
# in the build tree and after installation.

set(TREVANT_BUILD_DRIVE_C "${CMAKE_BINARY_DIR}/drive-c")
set(TREVANT_INSTALL_DRIVE_C "${CMAKE_INSTALL_FULL_DATADIR}/trevant/drive-c")

# A host tool: the tables are text, the files bare little-endian doubles.
add_executable(trevant_series_writer ${PROJECT_SOURCE_DIR}/tools/series_writer.cpp)

set(TREVANT_SERIES_FILES "")
foreach(series 1RESARY 5RESARY 10RESARY POTARRAY)
  set(table "${PROJECT_SOURCE_DIR}/data/series/${series}.txt")
  set(output "${TREVANT_BUILD_DRIVE_C}/MERIDALE/${series}.DAT")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND trevant_series_writer "${table}" "${output}"
    DEPENDS trevant_series_writer "${table}"
    COMMENT "Writing series file ${series}.DAT"
    VERBATIM)
  list(APPEND TREVANT_SERIES_FILES "${output}")
endforeach()

add_custom_target(trevant_series ALL DEPENDS ${TREVANT_SERIES_FILES})

install(FILES ${TREVANT_SERIES_FILES}
  DESTINATION "${CMAKE_INSTALL_DATADIR}/trevant/drive-c/MERIDALE")
