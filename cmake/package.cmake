# What is installed beside the program, and the Debian package made of it.
#
# The installed layout, under the prefix:
#   bin/trevant                                   the program (stripped in a Release build)
#   share/trevant/drive-c/MERIDALE/*.DAT          the series files (cmake/series.cmake)
#   share/trevant/<folder>/                       every other folder of data/, as it is
#   share/man/man1/trevant.1.gz                   the manual page
#   share/applications/, share/metainfo/          the desktop entry and its AppStream data
#   share/icons/hicolor/NxN/apps/trevant.png      the icon, cut from the results screen
#   share/bash-completion/completions/trevant     bash completion
#   share/doc/trevant/                            licences, copyright, changelog
#
# The program finds its data from its own place (bin/../share/trevant), so the prefix can
# be moved as a whole.

set(TREVANT_APP_ID org.trevant.Trevant)
set(TREVANT_MAINTAINER "The TREVANT developers <trevant@example.org>")
set(TREVANT_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
find_program(TREVANT_GZIP gzip REQUIRED)

# A Release build is what gets installed: linked stripped, its global offset table made
# read-only before it starts (its copies are checked: see CMakeLists.txt).
target_link_options(trevant PRIVATE $<$<CONFIG:Release>:-s -Wl,-z,relro,-z,now>)

# --- the icon, drawn by the program's own renderer at build time --------------------------
set(TREVANT_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(trevant_icon_writer ${PROJECT_SOURCE_DIR}/tools/icon_writer.cpp)
target_link_libraries(trevant_icon_writer PRIVATE trevant_core trevant_snapshot)
set(TREVANT_ICON_FILES "")
foreach(size ${TREVANT_ICON_SIZES})
  list(APPEND TREVANT_ICON_FILES "${TREVANT_PACKAGING_OUT}/icons/${size}x${size}/trevant.png")
endforeach()
add_custom_command(
  OUTPUT ${TREVANT_ICON_FILES}
  COMMAND trevant_icon_writer "${TREVANT_PACKAGING_OUT}/icons" ${TREVANT_ICON_SIZES}
  DEPENDS trevant_icon_writer
  COMMENT "Drawing the icon"
  VERBATIM)

# --- texts that carry the version or the install paths, and their compressed forms -------
set(TREVANT_MAN_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/trevant.1 "${TREVANT_PACKAGING_OUT}/trevant.1" @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog "${TREVANT_PACKAGING_OUT}/changelog" @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${TREVANT_APP_ID}.metainfo.xml
  "${TREVANT_PACKAGING_OUT}/${TREVANT_APP_ID}.metainfo.xml" @ONLY)

# The copyright file: the program's licence and the font's notice, one after the other.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE TREVANT_LICENSE_TEXT)
file(READ ${PROJECT_SOURCE_DIR}/licenses/vga-font.txt TREVANT_FONT_NOTICE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/licenses/vga-font.txt)
file(WRITE "${TREVANT_PACKAGING_OUT}/copyright"
  "TREVANT\n\nThe program:\n\n${TREVANT_LICENSE_TEXT}\n"
  "The console font built into the program:\n\n${TREVANT_FONT_NOTICE}")

# gzip -n: no name or time stamp inside, so a rebuild gives the same bytes.
set(TREVANT_COMPRESSED "")
foreach(name trevant.1 changelog)
  set(plain "${TREVANT_PACKAGING_OUT}/${name}")
  add_custom_command(
    OUTPUT "${plain}.gz"
    COMMAND ${TREVANT_GZIP} -9nkf "${plain}"
    DEPENDS "${plain}"
    VERBATIM)
  list(APPEND TREVANT_COMPRESSED "${plain}.gz")
endforeach()
add_custom_target(trevant_packaging ALL DEPENDS ${TREVANT_ICON_FILES} ${TREVANT_COMPRESSED})

# --- installation -------------------------------------------------------------------------
install(FILES "${TREVANT_PACKAGING_OUT}/trevant.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/${TREVANT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${TREVANT_PACKAGING_OUT}/${TREVANT_APP_ID}.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${TREVANT_ICON_SIZES})
  install(FILES "${TREVANT_PACKAGING_OUT}/icons/${size}x${size}/trevant.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/trevant.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME trevant)
install(FILES LICENSE licenses/vga-font.txt "${TREVANT_PACKAGING_OUT}/copyright"
  "${TREVANT_PACKAGING_OUT}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Every folder of data/ but the series tables (built into drive-c) goes in whole, so a
# folder added there is installed without a change here.
file(GLOB TREVANT_DATA_ENTRIES LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/data/*")
foreach(entry ${TREVANT_DATA_ENTRIES})
  get_filename_component(name "${entry}" NAME)
  if(IS_DIRECTORY "${entry}" AND NOT name STREQUAL "series")
    install(DIRECTORY "${entry}" DESTINATION ${CMAKE_INSTALL_DATADIR}/trevant)
  endif()
endforeach()

# --- the Debian package: cpack -G DEB -------------------------------------------------------
# The program maps SDL2, libpng and chafa only when it first needs them, so no tool that
# reads its ELF header sees them: their packages are named here, found from the library
# names the program opens. dpkg-shlibdeps adds what the program is linked against.
set(TREVANT_LOADED_LIBRARIES libSDL2-2.0.so.0 libpng16.so.16 libchafa.so.0)
set(TREVANT_LOADED_PACKAGES "")
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
  OUTPUT_VARIABLE TREVANT_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
foreach(library ${TREVANT_LOADED_LIBRARIES})
  execute_process(COMMAND dpkg-query -S "*/${TREVANT_MULTIARCH}/${library}"
    OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE failed)
  string(REGEX MATCH "^[^:, ]+" owner "${owner}")
  if(failed OR NOT owner)
    message(STATUS "No Debian package found holding ${library}: the .deb will not name it")
  else()
    list(APPEND TREVANT_LOADED_PACKAGES "${owner}")
  endif()
endforeach()
list(REMOVE_DUPLICATES TREVANT_LOADED_PACKAGES)
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${TREVANT_LOADED_PACKAGES}")

# ngspice is a program the design runs only when asked to simulate it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ngspice)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trevant)
set(CPACK_PACKAGE_VENDOR "The TREVANT developers")
set(CPACK_PACKAGE_CONTACT "${TREVANT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design calculator for linear series voltage regulators")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
TREVANT designs a linear series voltage regulator: a zener diode sets the
reference, an op-amp compares the divided-down output with it, and a driver
and a pass transistor carry the load. It computes every component, snaps the
resistors to preferred values and shows the drawn schematic with its parts
list on the 16-colour screen of the PC console program it recreates, in a
terminal, in a window or headless for scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
