#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "console/screen.h"

namespace trevant {

// A picture of 16-colour pixels (colour numbers row by row) as a sixel image: every colour
// register holds its palette colour as closely as sixels can say it (whole percents), and
// each band of six rows is first painted all in its most common colour, then overpainted
// with the others, run-length coded. Nothing is dithered, scaled or merged: the terminal
// shows every pixel in its own colour. The image ends without a graphics new line, so its
// last band never scrolls the terminal.
std::string sixelImage(int width, int height, std::span<const std::uint8_t> indices);

// The kitty graphics commands that transmit `png` and place it at the cursor over
// `cols` x `rows` cells, as image 1 (replacing any earlier one), without moving the cursor
// and without answers.
std::string kittyImage(std::span<const std::uint8_t> png, int cols, int rows);
// The command that removes image 1 and every place it is shown.
std::string kittyErase();

std::string base64(std::span<const std::uint8_t> bytes);

enum class PictureFormat { Sixel, Kitty };

// The graphics screen as the exact picture at the terminal's top-left: 640x480 pixels, the
// printed characters among them, over 80x30 cells (kitty scales it to them; sixels are shown
// pixel for pixel, which is the same on a terminal of 8x16-pixel cells). The picture is
// copied and encoded again only when it changed (Screen::pixelGeneration) and sent again
// only when it changed or the terminal lost it; the cursor goes where the model has it.
class TerminalPicture {
public:
    explicit TerminalPicture(PictureFormat format) : format_(format) {}

    // Takes the picture and the cursor as the model has them now.
    void take(const Screen& screen);
    // The bytes that bring the terminal from what it shows to the picture last taken. The
    // first picture after other output clears the terminal first.
    std::string draw();
    // The bytes that take the picture away before anything else is drawn: kitty's image
    // is deleted; a sixel image is left to the screen clear that must follow.
    std::string erase();
    // The terminal no longer shows the picture (it was resized, cleared or resumed).
    void forget() { shown_ = false; }
    bool shown() const { return shown_; }

private:
    std::string encode() const;
    std::string placeCursor();

    PictureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t generation_ = 0;
    bool taken_ = false;
    std::string image_;  // pixels_ encoded; empty until needed
    bool shown_ = false;
    bool stale_ = false;  // the terminal shows an older picture
    bool cursorVisible_ = false;
    int cursorRow_ = 1;
    int cursorCol_ = 1;
    // The cursor as the terminal has it; 0 means unknown.
    int shownRow_ = 0;
    int shownCol_ = 0;
    enum class CursorState { Unknown, Shown, Hidden } cursorState_ = CursorState::Unknown;
};

}  // namespace trevant
