# The package's copyright file, in Debian's machine-readable format (DEP-5), made from
# LICENSE and licenses/vga-font.txt, which stay the only copies of their texts.

# `text` as the continuation lines of a DEP-5 field: each line indented by one space, an
# empty line written as " .".
function(trevant_dep5_lines out text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

file(READ ${PROJECT_SOURCE_DIR}/LICENSE TREVANT_LICENSE_TEXT)
file(READ ${PROJECT_SOURCE_DIR}/licenses/vga-font.txt TREVANT_FONT_NOTICE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/licenses/vga-font.txt)

# LICENSE: a title, the copyright line, then the licence's terms.
if(NOT TREVANT_LICENSE_TEXT MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the terms")
endif()
set(TREVANT_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
trevant_dep5_lines(TREVANT_EXPAT_TERMS "${CMAKE_MATCH_2}")

# licenses/vga-font.txt: where the font comes from, then what Debian says of its terms,
# the terms of its source font last (from its copyright line on).
if(NOT TREVANT_FONT_NOTICE MATCHES "^(.*)\n== [^\n]+\n\n(Copyright [^\n]+\n.*)$")
  message(FATAL_ERROR "licenses/vga-font.txt: no source font's copyright line")
endif()
trevant_dep5_lines(TREVANT_FONT_ORIGIN "${CMAKE_MATCH_1}")
trevant_dep5_lines(TREVANT_FONT_TERMS "${CMAKE_MATCH_2}")

file(WRITE "${TREVANT_PACKAGING_OUT}/copyright" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: TREVANT
Comment: The program's console font is under the licence X11-u_vga16 below.
 .
${TREVANT_FONT_ORIGIN}

Files: *
Copyright: ${TREVANT_COPYRIGHT_HOLDERS}
License: Expat
${TREVANT_EXPAT_TERMS}

License: X11-u_vga16
${TREVANT_FONT_TERMS}
")
