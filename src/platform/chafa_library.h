#pragma once

#include <chafa.h>

namespace trevant {

// The few libchafa functions the graphics screen uses, looked up when first needed, so a
// run that never shows the graphics screen never loads chafa and glib at all.
struct ChafaLibrary {
    decltype(&chafa_symbol_map_new) symbolMapNew;
    decltype(&chafa_symbol_map_add_by_tags) symbolMapAddByTags;
    decltype(&chafa_symbol_map_unref) symbolMapUnref;
    decltype(&chafa_canvas_config_new) configNew;
    decltype(&chafa_canvas_config_set_geometry) configSetGeometry;
    decltype(&chafa_canvas_config_set_cell_geometry) configSetCellGeometry;
    decltype(&chafa_canvas_config_set_canvas_mode) configSetCanvasMode;
    decltype(&chafa_canvas_config_set_symbol_map) configSetSymbolMap;
    decltype(&chafa_canvas_config_set_preprocessing_enabled) configSetPreprocessingEnabled;
    decltype(&chafa_canvas_config_set_work_factor) configSetWorkFactor;
    decltype(&chafa_canvas_config_unref) configUnref;
    decltype(&chafa_canvas_new) canvasNew;
    decltype(&chafa_canvas_unref) canvasUnref;
    decltype(&chafa_canvas_draw_all_pixels) drawAllPixels;
    decltype(&chafa_canvas_get_char_at) getCharAt;
    decltype(&chafa_canvas_get_colors_at) getColorsAt;
};

// The library, loaded on the first call; null when it cannot be loaded.
const ChafaLibrary* chafaLibrary();

}  // namespace trevant
