# The simulation models, laid out in build/models/ beside build/drive-c/, as they are
# installed beside the program's drive C: data, so the program finds them the same way.
set(TREVANT_BUILD_MODELS "${CMAKE_BINARY_DIR}/models")
foreach(file regulator.lib README.md)
  configure_file("${PROJECT_SOURCE_DIR}/data/models/${file}" "${TREVANT_BUILD_MODELS}/${file}" COPYONLY)
endforeach()
# Installed as the whole folder, with every other folder of data/ (cmake/package.cmake).
