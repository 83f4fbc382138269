# The program for a web page, built with Emscripten into TREVANT_WEB_DIR: the dialogue
# page, its script, trevant.js and trevant.wasm with the series files inside; and the
# designer page, its script, designer.js and designer.wasm, which also hold the part
# ratings and the models. The font source and
# the series files come from a native build (TREVANT_HOST_DIR), whose tools run on the
# build machine.
set(TREVANT_HOST_DIR "" CACHE PATH "A native build tree that has built trevant_font and trevant_series")
set(TREVANT_WEB_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and the module go")
if(NOT EXISTS "${TREVANT_HOST_DIR}/generated/font_glyphs.cpp")
  message(FATAL_ERROR "TREVANT_HOST_DIR must name a native build with its font built (scripts/web.sh does)")
endif()

# The dialogue without the commands' design review.
set(web_sources)
foreach(dir core/console core/dialogue core/entry core/design core/results core/circuit frontends/web)
  file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
list(REMOVE_ITEM web_sources ${PROJECT_SOURCE_DIR}/src/frontends/web/no_ngspice.cpp)
list(APPEND web_sources
  ${PROJECT_SOURCE_DIR}/src/platform/host_file_no_wait.cpp
  ${PROJECT_SOURCE_DIR}/src/app/web_main.cpp
  ${TREVANT_HOST_DIR}/generated/font_glyphs.cpp)

add_executable(trevant ${web_sources})
target_include_directories(trevant PRIVATE src/core src)
# The dialogue leaves by exceptions; Asyncify lets nextKey() sleep on a promise. -O2
# rather than -Os: a key's echo takes a third of the time for a module of the same size.
target_compile_options(trevant PRIVATE -fexceptions -O2)
target_link_options(trevant PRIVATE
  -fexceptions
  -O2
  -sASYNCIFY
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH
  "SHELL:--embed-file ${TREVANT_HOST_DIR}/drive-c/MERIDALE@/drive-c/MERIDALE")
set_target_properties(trevant PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TREVANT_WEB_DIR}"
  LINK_DEPENDS "${TREVANT_HOST_DIR}/drive-c/MERIDALE/POTARRAY.DAT")

# The same module as a script, for a page opened from file://.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET trevant POST_BUILD
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/wasm_script.py
    ${TREVANT_WEB_DIR}/trevant.wasm ${TREVANT_WEB_DIR}/trevant-wasm.js
  VERBATIM)

foreach(page index.html page.js designer.html designer-page.js)
  configure_file(${PROJECT_SOURCE_DIR}/src/frontends/web/${page} ${TREVANT_WEB_DIR}/${page} COPYONLY)
endforeach()

# The designer: `trevant design` as functions the page calls, with the review and the
# netlist and without the dialogue. Nothing in it waits, so it needs no Asyncify.
set(designer_sources)
foreach(dir core/console core/entry core/design core/results core/circuit core/complete core/review)
  file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND designer_sources ${found})
endforeach()
foreach(file app/designer_main app/command_io app/command_result app/complete_step app/design_answer
    app/design_request
    app/design_review_step app/options app/schematic_files platform/atomic_file
    app/circuit_answer app/simulate_design app/plain_number platform/host_file_no_wait
    platform/part_ratings_files platform/model_library platform/data_dir platform/loop_stability
    frontends/web/no_ngspice)
  list(APPEND designer_sources ${PROJECT_SOURCE_DIR}/src/${file}.cpp)
endforeach()
list(APPEND designer_sources ${TREVANT_HOST_DIR}/generated/font_glyphs.cpp
  ${TREVANT_HOST_DIR}/generated/kicad_library.cpp)

add_executable(trevant_designer ${designer_sources})
target_include_directories(trevant_designer PRIVATE src/core src)
target_compile_definitions(trevant_designer PRIVATE TREVANT_VERSION="${PROJECT_VERSION}")
target_compile_options(trevant_designer PRIVATE -fexceptions -Os)
target_link_options(trevant_designer PRIVATE
  -fexceptions
  -Os
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--embed-file ${TREVANT_HOST_DIR}/drive-c/MERIDALE@/drive-c/MERIDALE"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/data/parts@/trevant/parts"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/data/models/regulator.lib@/trevant/models/regulator.lib")
set_target_properties(trevant_designer PROPERTIES
  OUTPUT_NAME designer
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TREVANT_WEB_DIR}"
  LINK_DEPENDS "${TREVANT_HOST_DIR}/drive-c/MERIDALE/POTARRAY.DAT")
add_custom_command(TARGET trevant_designer POST_BUILD
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/wasm_script.py
    ${TREVANT_WEB_DIR}/designer.wasm ${TREVANT_WEB_DIR}/designer-wasm.js
  VERBATIM)
