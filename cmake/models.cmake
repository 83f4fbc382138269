# The simulation models, laid out in build/models/ beside build/drive-c/ and installed
# beside the program's drive C: data, so the program finds them the same way.
set(TREVANT_BUILD_MODELS "${CMAKE_BINARY_DIR}/models")
foreach(file regulator.lib README.md)
  configure_file("${PROJECT_SOURCE_DIR}/data/models/${file}" "${TREVANT_BUILD_MODELS}/${file}" COPYONLY)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/models/regulator.lib" "${PROJECT_SOURCE_DIR}/data/models/README.md"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/trevant/models")
