# The KiCad library symbols a written KiCad schematic carries, copied at build time from
# Debian's kicad-symbols package (the KiCad 6 standard library) into a generated source.
set(TREVANT_KICAD_SYMBOL_DIR "/usr/share/kicad/symbols" CACHE PATH
    "KiCad's standard symbol library (Debian: kicad-symbols)")
set(TREVANT_KICAD_SYMBOLS
  Device:R Device:R_Potentiometer Device:C_Polarized Device:D_Zener
  Transistor_BJT:2N3055 Transistor_BJT:MJ2955 Transistor_BJT:2N3904 Transistor_BJT:2N3906
  Amplifier_Operational:LM741 Amplifier_Operational:NE5534 power:GND power:PWR_FLAG
  Device:C Device:D Transistor_BJT:BD139 Transistor_BJT:BD140 Transistor_BJT:BD911
  Transistor_BJT:BD910)
set(kicad_libraries "")
foreach(id ${TREVANT_KICAD_SYMBOLS})
  string(REGEX REPLACE ":.*" "" library "${id}")
  list(APPEND kicad_libraries "${TREVANT_KICAD_SYMBOL_DIR}/${library}.kicad_sym")
endforeach()
list(REMOVE_DUPLICATES kicad_libraries)
foreach(file ${kicad_libraries})
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: install Debian's kicad-symbols (scripts/deps.sh)")
  endif()
endforeach()

add_executable(trevant_kicad_symbols_writer tools/kicad_symbols_writer.cpp)
set(TREVANT_KICAD_SOURCE ${CMAKE_BINARY_DIR}/generated/kicad_library.cpp)
add_custom_command(
  OUTPUT ${TREVANT_KICAD_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND trevant_kicad_symbols_writer ${TREVANT_KICAD_SOURCE} ${TREVANT_KICAD_SYMBOL_DIR}
          ${TREVANT_KICAD_SYMBOLS}
  DEPENDS trevant_kicad_symbols_writer ${kicad_libraries}
  COMMENT "Copying KiCad's library symbols"
  VERBATIM)
list(APPEND TREVANT_GENERATED_SOURCES ${TREVANT_KICAD_SOURCE})
# For the web build, which takes the generated source from a native build.
add_custom_target(trevant_kicad_library DEPENDS ${TREVANT_KICAD_SOURCE})
