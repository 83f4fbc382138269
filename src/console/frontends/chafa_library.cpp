#include "console/frontends/chafa_library.h"

#include <dlfcn.h>

#include <optional>

namespace trevant {

namespace {

template <typename Fn>
bool lookUp(void* handle, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(::dlsym(handle, name));
    return fn != nullptr;
}

std::optional<ChafaLibrary> load() {
    void* handle = ::dlopen("libchafa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    ChafaLibrary lib{};
    bool ok = lookUp(handle, "chafa_symbol_map_new", lib.symbolMapNew) &&
              lookUp(handle, "chafa_symbol_map_add_by_tags", lib.symbolMapAddByTags) &&
              lookUp(handle, "chafa_symbol_map_unref", lib.symbolMapUnref) &&
              lookUp(handle, "chafa_canvas_config_new", lib.configNew) &&
              lookUp(handle, "chafa_canvas_config_set_geometry", lib.configSetGeometry) &&
              lookUp(handle, "chafa_canvas_config_set_cell_geometry", lib.configSetCellGeometry) &&
              lookUp(handle, "chafa_canvas_config_set_canvas_mode", lib.configSetCanvasMode) &&
              lookUp(handle, "chafa_canvas_config_set_symbol_map", lib.configSetSymbolMap) &&
              lookUp(handle, "chafa_canvas_config_set_preprocessing_enabled",
                     lib.configSetPreprocessingEnabled) &&
              lookUp(handle, "chafa_canvas_config_set_work_factor", lib.configSetWorkFactor) &&
              lookUp(handle, "chafa_canvas_config_unref", lib.configUnref) &&
              lookUp(handle, "chafa_canvas_new", lib.canvasNew) &&
              lookUp(handle, "chafa_canvas_unref", lib.canvasUnref) &&
              lookUp(handle, "chafa_canvas_draw_all_pixels", lib.drawAllPixels) &&
              lookUp(handle, "chafa_canvas_get_char_at", lib.getCharAt) &&
              lookUp(handle, "chafa_canvas_get_colors_at", lib.getColorsAt);
    // The library stays loaded for the rest of the run: glib cannot be unloaded safely.
    if (!ok) return std::nullopt;
    return lib;
}

}  // namespace

const ChafaLibrary* chafaLibrary() {
    static const std::optional<ChafaLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace trevant
