// Placeholder bodies; the raster primitives replace them.
#include "console/screen_services.h"

namespace trevant {

void ScreenServices::pset(int, int) {}
void ScreenServices::line(int, int, int, int) {}
void ScreenServices::box(int, int, int, int) {}
void ScreenServices::circle(int, int, int) {}
void ScreenServices::floodFill(int, int, int, int) {}
void ScreenServices::draw(std::string_view) {}
void ScreenServices::drawGlyph(int, int, std::uint8_t, int) {}

}  // namespace trevant
