# The program for a web page, built with Emscripten into TREVANT_WEB_DIR: the dialogue
# page, its script, trevant.js and trevant.wasm with the series files inside; and the
# designer page, its script, and its two modules (designer and designer-files, .js and
# .wasm), which also hold the part ratings, and the second the models. The font source and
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

# The designer: `trevant design` as functions the page calls, with the review and without
# the dialogue, in two modules: designer.wasm computes and draws the results the page
# shows as it loads; designer-files.wasm writes the downloads (the other formats, the
# netlist, the schematic files, the report) and is fetched at the first of them. Nothing
# in either waits, so neither needs Asyncify.
set(designer_sources)
foreach(dir core/console core/entry core/design core/results core/circuit core/complete core/review)
  file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND designer_sources ${found})
endforeach()
foreach(file app/designer_module app/command_io app/command_result app/complete_step
    app/design_answer app/design_request app/report_run
    app/design_review_step app/options app/schematic_files platform/atomic_file
    app/circuit_answer app/simulate_design app/plain_number platform/host_file_no_wait
    platform/part_ratings_files platform/model_library platform/data_dir platform/loop_stability
    frontends/web/no_ngspice)
  list(APPEND designer_sources ${PROJECT_SOURCE_DIR}/src/${file}.cpp)
endforeach()
list(APPEND designer_sources ${TREVANT_HOST_DIR}/generated/font_glyphs.cpp
  ${TREVANT_HOST_DIR}/generated/kicad_library.cpp)

# One module of the designer: its entry points in MAIN, compiled and linked with FLAGS, the
# data it reads in FILES (SOURCE@PATH, as --embed-file takes them), more link options in
# OPTIONS; laid in the page's folder as NAME.js and NAME.wasm, and NAME-wasm.js for a page
# opened from file://. Each module has the command's code compiled with its own FLAGS.
function(trevant_designer_module name)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "MAIN" "FLAGS;FILES;OPTIONS")
  add_library(trevant_${name}_code STATIC ${designer_sources})
  target_include_directories(trevant_${name}_code PUBLIC src/core src)
  target_compile_definitions(trevant_${name}_code PUBLIC TREVANT_VERSION="${PROJECT_VERSION}")
  target_compile_options(trevant_${name}_code PUBLIC ${module_FLAGS})
  add_executable(trevant_${name} ${PROJECT_SOURCE_DIR}/src/app/${module_MAIN}.cpp)
  target_link_libraries(trevant_${name} PRIVATE trevant_${name}_code)
  set(embedded)
  foreach(file ${module_FILES})
    list(APPEND embedded "SHELL:--embed-file ${file}")
  endforeach()
  target_link_options(trevant_${name} PRIVATE ${module_FLAGS} -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString ${module_OPTIONS}
    ${embedded})
  set_target_properties(trevant_${name} PROPERTIES
    OUTPUT_NAME ${name}
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${TREVANT_WEB_DIR}"
    LINK_DEPENDS "${TREVANT_HOST_DIR}/drive-c/MERIDALE/POTARRAY.DAT")
  add_custom_command(TARGET trevant_${name} POST_BUILD
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/wasm_script.py
      ${TREVANT_WEB_DIR}/${name}.wasm ${TREVANT_WEB_DIR}/${name}-wasm.js
    VERBATIM)
endfunction()

set(series_files "${TREVANT_HOST_DIR}/drive-c/MERIDALE@/drive-c/MERIDALE")
set(ratings_files "${PROJECT_SOURCE_DIR}/data/parts@/trevant/parts")
set(model_files "${PROJECT_SOURCE_DIR}/data/models/regulator.lib@/trevant/models/regulator.lib")
# The results catch no exception (one thrown would end the module, as an uncaught one ends
# the command): built without the means to catch them, optimised for size across all its
# code, the module is 112 KB gzipped instead of 152.
trevant_designer_module(designer MAIN designer_main FLAGS -Oz -flto
  FILES ${series_files} ${ratings_files})
# The downloads keep the command's handling of a file it could not write. The page keeps
# designer.js's Module: this one is made by a function of its own.
trevant_designer_module(designer-files MAIN designer_files_main FLAGS -Os -fexceptions -flto
  FILES ${series_files} ${ratings_files} ${model_files}
  OPTIONS -sMODULARIZE -sEXPORT_NAME=trevantDesignerFiles)
