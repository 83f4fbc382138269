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
#   share/doc/trevant/                            copyright, changelog, README, examples
#   share/lintian/overrides/trevant               the tags lintian is told to let be
#
# The program finds its data from its own place (bin/../share/trevant), so the prefix can
# be moved as a whole.

set(TREVANT_APP_ID org.trevant.Trevant)
# The project's own identity, as its commits carry it.
set(TREVANT_MAINTAINER "Seed de1c349a maintainers <maintainers@users.noreply.c-seed-de1c349a.example>")
set(TREVANT_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
find_program(TREVANT_GZIP gzip REQUIRED)

# A Release build is what gets installed: linked stripped (and hardened: see CMakeLists.txt).
target_link_options(trevant PRIVATE $<$<CONFIG:Release>:-s>)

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

# --- texts that carry the version, and their compressed forms -------------------------------
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog "${TREVANT_PACKAGING_OUT}/changelog" @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${TREVANT_APP_ID}.metainfo.xml
  "${TREVANT_PACKAGING_OUT}/${TREVANT_APP_ID}.metainfo.xml" @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/copyright.cmake)

# gzip -n: no name or time stamp inside, so a rebuild gives the same bytes.
set(TREVANT_COMPRESSED "")
foreach(source "${TREVANT_PACKAGING_OUT}/changelog" "${PROJECT_SOURCE_DIR}/README.md")
  get_filename_component(name "${source}" NAME)
  set(compressed "${TREVANT_PACKAGING_OUT}/${name}.gz")
  add_custom_command(
    OUTPUT "${compressed}"
    COMMAND ${TREVANT_GZIP} -9n -c "${source}" > "${compressed}"
    DEPENDS "${source}")
  list(APPEND TREVANT_COMPRESSED "${compressed}")
endforeach()
add_custom_target(trevant_packaging ALL DEPENDS ${TREVANT_ICON_FILES} ${TREVANT_COMPRESSED})

# The manual names the data folder where it is installed, so it is made when installing,
# with the prefix of that install (cmake --install --prefix, or the package's /usr).
install(CODE "
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(TREVANT_MAN_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/trevant.1\"
    \"${TREVANT_PACKAGING_OUT}/installed/trevant.1\" @ONLY)
  execute_process(COMMAND \"${TREVANT_GZIP}\" -9nf \"${TREVANT_PACKAGING_OUT}/installed/trevant.1\"
    COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL \"${TREVANT_PACKAGING_OUT}/installed/trevant.1.gz\"
    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
")

# --- installation -------------------------------------------------------------------------
install(FILES packaging/${TREVANT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${TREVANT_PACKAGING_OUT}/${TREVANT_APP_ID}.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${TREVANT_ICON_SIZES})
  install(FILES "${TREVANT_PACKAGING_OUT}/icons/${size}x${size}/trevant.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/trevant.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME trevant)
install(FILES "${TREVANT_PACKAGING_OUT}/copyright" "${TREVANT_PACKAGING_OUT}/changelog.gz"
  "${TREVANT_PACKAGING_OUT}/README.md.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY packaging/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME trevant)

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
# reads its ELF header sees them: cmake/cpack_project.cmake gives their relations when
# CPack packs, from the program as built. libpng and chafa are Depends: the terminal's
# results screen and every picture the program writes need them. SDL2 is needed by the
# window alone (--window, and the desktop entry that starts it), so it is Recommends, which
# apt installs by default: a desktop install gets the window, a command-line install made
# without recommends is spared SDL2 and the dozens of packages it pulls in.
set(CPACK_TREVANT_PROGRAM "${CMAKE_BINARY_DIR}/trevant")
set(CPACK_TREVANT_LOADED libSDL2-2.0.so.0 Recommends libpng16.so.16 Depends libchafa.so.0 Depends)
# ngspice is a program the design runs only when asked to simulate it.
set(CPACK_TREVANT_RECOMMENDS ngspice)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake")

# Every time in the package is the last changelog entry's, as Debian builds packages: the
# same source packs to the same bytes.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog TREVANT_CHANGELOG_DATE
  REGEX "^ -- .+  [A-Z]" LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .+  ([A-Z])" "\\1" TREVANT_CHANGELOG_DATE "${TREVANT_CHANGELOG_DATE}")
if(TREVANT_CHANGELOG_DATE STREQUAL "")
  message(FATAL_ERROR "packaging/changelog: no date in its last entry's closing line")
endif()
execute_process(COMMAND date -u -d "${TREVANT_CHANGELOG_DATE}" +%s
  OUTPUT_VARIABLE CPACK_TREVANT_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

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
