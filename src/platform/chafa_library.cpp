#include "platform/chafa_library.h"

#include <chafa.h>

namespace trevant {

LazyLibrary& chafaLibrary() {
    static LazyLibrary library("libchafa.so.0", "libchafa");
    return library;
}

bool chafaUsable() {
    LazyLibrary& chafa = chafaLibrary();
    return chafa.has("chafa_canvas_get_char_at") && chafa.has("chafa_canvas_get_colors_at");
}

}  // namespace trevant

// Every chafa function the program calls, forwarded to the library.
extern "C" {

ChafaSymbolMap* chafa_symbol_map_new(void) {
    return TREVANT_LAZY(trevant::chafaLibrary(), chafa_symbol_map_new)();
}
void chafa_symbol_map_add_by_tags(ChafaSymbolMap* symbol_map, ChafaSymbolTags tags) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_symbol_map_add_by_tags)(symbol_map, tags);
}
void chafa_symbol_map_unref(ChafaSymbolMap* symbol_map) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_symbol_map_unref)(symbol_map);
}
ChafaCanvasConfig* chafa_canvas_config_new(void) {
    return TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_new)();
}
void chafa_canvas_config_set_geometry(ChafaCanvasConfig* config, gint width, gint height) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_set_geometry)(config, width, height);
}
void chafa_canvas_config_set_cell_geometry(ChafaCanvasConfig* config, gint cell_width,
                                           gint cell_height) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_set_cell_geometry)
    (config, cell_width, cell_height);
}
void chafa_canvas_config_set_canvas_mode(ChafaCanvasConfig* config, ChafaCanvasMode mode) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_set_canvas_mode)(config, mode);
}
void chafa_canvas_config_set_symbol_map(ChafaCanvasConfig* config,
                                        const ChafaSymbolMap* symbol_map) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_set_symbol_map)(config, symbol_map);
}
void chafa_canvas_config_set_preprocessing_enabled(ChafaCanvasConfig* config,
                                                   gboolean preprocessing_enabled) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_set_preprocessing_enabled)
    (config, preprocessing_enabled);
}
void chafa_canvas_config_set_work_factor(ChafaCanvasConfig* config, gfloat work_factor) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_set_work_factor)(config, work_factor);
}
void chafa_canvas_config_unref(ChafaCanvasConfig* config) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_config_unref)(config);
}
ChafaCanvas* chafa_canvas_new(const ChafaCanvasConfig* config) {
    return TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_new)(config);
}
void chafa_canvas_unref(ChafaCanvas* canvas) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_unref)(canvas);
}
void chafa_canvas_draw_all_pixels(ChafaCanvas* canvas, ChafaPixelType src_pixel_type,
                                  const guint8* src_pixels, gint src_width, gint src_height,
                                  gint src_rowstride) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_draw_all_pixels)
    (canvas, src_pixel_type, src_pixels, src_width, src_height, src_rowstride);
}
gunichar chafa_canvas_get_char_at(ChafaCanvas* canvas, gint x, gint y) {
    return TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_get_char_at)(canvas, x, y);
}
void chafa_canvas_get_colors_at(ChafaCanvas* canvas, gint x, gint y, gint* fg, gint* bg) {
    TREVANT_LAZY(trevant::chafaLibrary(), chafa_canvas_get_colors_at)(canvas, x, y, fg, bg);
}

}  // extern "C"
