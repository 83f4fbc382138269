#pragma once

namespace trevant {

// How many colours the terminal can be told: the 16 ANSI colours, the xterm 256-colour
// palette or 24-bit RGB.
enum class ColorDepth { Ansi16, Xterm256, TrueColor };

// From the conventional environment variables (either may be null): COLORTERM "truecolor"
// or "24bit" means 24-bit, a TERM naming "256color" the 256-colour palette.
ColorDepth colorDepthFrom(const char* colorterm, const char* term);

}  // namespace trevant
