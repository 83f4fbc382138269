#include "platform/chafa_library.h"

#include <optional>

#include "platform/shared_library.h"

namespace trevant {

namespace {

std::optional<ChafaLibrary> load() {
    SharedLibrary chafa("libchafa.so.0");
    if (!chafa.handle) return std::nullopt;
    ChafaLibrary lib{};
    bool ok = chafa.lookUp("chafa_symbol_map_new", lib.symbolMapNew) &&
              chafa.lookUp("chafa_symbol_map_add_by_tags", lib.symbolMapAddByTags) &&
              chafa.lookUp("chafa_symbol_map_unref", lib.symbolMapUnref) &&
              chafa.lookUp("chafa_canvas_config_new", lib.configNew) &&
              chafa.lookUp("chafa_canvas_config_set_geometry", lib.configSetGeometry) &&
              chafa.lookUp("chafa_canvas_config_set_cell_geometry", lib.configSetCellGeometry) &&
              chafa.lookUp("chafa_canvas_config_set_canvas_mode", lib.configSetCanvasMode) &&
              chafa.lookUp("chafa_canvas_config_set_symbol_map", lib.configSetSymbolMap) &&
              chafa.lookUp("chafa_canvas_config_set_preprocessing_enabled",
                           lib.configSetPreprocessingEnabled) &&
              chafa.lookUp("chafa_canvas_config_set_work_factor", lib.configSetWorkFactor) &&
              chafa.lookUp("chafa_canvas_config_unref", lib.configUnref) &&
              chafa.lookUp("chafa_canvas_new", lib.canvasNew) &&
              chafa.lookUp("chafa_canvas_unref", lib.canvasUnref) &&
              chafa.lookUp("chafa_canvas_draw_all_pixels", lib.drawAllPixels) &&
              chafa.lookUp("chafa_canvas_get_char_at", lib.getCharAt) &&
              chafa.lookUp("chafa_canvas_get_colors_at", lib.getColorsAt);
    if (!ok) return std::nullopt;
    return lib;
}

}  // namespace

const ChafaLibrary* chafaLibrary() {
    static const std::optional<ChafaLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace trevant
