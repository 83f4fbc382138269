#pragma once

#include <string_view>

namespace trevant {

// The text of a KiCad standard library symbol, "(symbol \"Device:R\" ...)", as a
// schematic's lib_symbols section carries it; empty for a symbol not copied in (the build
// copies those cmake/kicad_symbols.cmake lists from the kicad-symbols package).
std::string_view librarySymbol(std::string_view id);

}  // namespace trevant
