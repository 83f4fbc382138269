# The 8x16 console font, generated at build time from the VGA console fonts of the Debian
# package console-setup-linux. FullGreek-VGA16 comes first: it has the true double-line
# box characters (other VGA16 fonts file them as single lines) and the Greek letters;
# Uni2-VGA16 fills the few accented letters FullGreek lacks.
find_package(ZLIB REQUIRED)

set(TREVANT_FONT_NAMES FullGreek-VGA16.psf.gz Uni2-VGA16.psf.gz)
set(TREVANT_FONT_FILES "")
foreach(name IN LISTS TREVANT_FONT_NAMES)
  string(MAKE_C_IDENTIFIER "TREVANT_FONT_${name}" var)
  find_file(${var} ${name} PATHS /usr/share/consolefonts /usr/share/kbd/consolefonts
    NO_DEFAULT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "Console font ${name} not found; install the Debian package "
      "console-setup-linux (scripts/deps.sh does).")
  endif()
  list(APPEND TREVANT_FONT_FILES ${${var}})
endforeach()

add_executable(trevant_font_generator tools/font_generator.cpp src/core/console/cp437.cpp)
target_include_directories(trevant_font_generator PRIVATE src/core)
target_link_libraries(trevant_font_generator PRIVATE ZLIB::ZLIB)

set(TREVANT_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${TREVANT_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND trevant_font_generator ${TREVANT_FONT_SOURCE} ${TREVANT_FONT_FILES}
  DEPENDS trevant_font_generator ${TREVANT_FONT_FILES}
  COMMENT "Generating the console font"
  VERBATIM)

set(TREVANT_GENERATED_SOURCES ${TREVANT_FONT_SOURCE})
# A native build makes the font source for the browser build too.
add_custom_target(trevant_font DEPENDS ${TREVANT_FONT_SOURCE})
