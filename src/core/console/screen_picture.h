#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/screen.h"

namespace trevant {

// The picture the window shows: 0xAARRGGBB pixels, row by row.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// The screen as a VGA monitor shows it, typing cursor included.
ScreenPicture composePicture(const Screen& screen);

// Draws the typing cursor into a picture of colour numbers while a line is read: an
// underline on scan lines 13 and 14 of the cursor's cell, as the VGA's default cursor
// shape, in the colour a typed character would take there (the cell's foreground in text
// mode, the colour in force in graphics mode). A cursor parked past the last column
// shows in the last one.
void drawTypingCursor(std::span<std::uint8_t> colours, int width, int height, const Screen& screen);

}  // namespace trevant
