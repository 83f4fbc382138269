#pragma once

#include <cstdint>

namespace trevant {

// The ANSI colour number (0-7) of a PC colour 0-7: the PC counts blue as bit 0 and red as
// bit 2, ANSI the other way round.
int ansiFromPc(int pc);
// SGR parameter for a PC foreground 0-15: 30-37, the bright half 90-97.
int sgrForeground(int pc);
// SGR parameter for a PC background: 40-47 (a text-mode background is 0-7; the bright half
// is sent as 100-107 for the pictures of the graphics screen).
int sgrBackground(int pc);

// The nearest PC colour to a 24-bit RGB value (0xRRGGBB), by squared distance.
int nearestPc(std::uint32_t rgb);
// The nearest xterm 256-colour index to a 24-bit RGB value, among the fixed colours 16-255
// (the cube and the grey ramp), whose values do not depend on the terminal's theme.
int nearestXterm256(std::uint32_t rgb);

}  // namespace trevant
