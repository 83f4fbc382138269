#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "console/screen.h"
#include "frontends/terminal/terminal_shadow.h"

namespace trevant {

// A picture of 16-colour pixels (colour numbers row by row) as a sixel image: every colour
// register holds its palette colour as closely as sixels can say it (whole percents), and
// each band of six rows is first painted all in its most common colour, then overpainted
// with the others, run-length coded. Nothing is dithered, scaled or merged: the terminal
// shows every pixel in its own colour. The image ends without a graphics new line.
std::string sixelImage(int width, int height, std::span<const std::uint8_t> indices);

// The kitty graphics commands that transmit `png` and place it at the cursor over
// `cols` x `rows` cells, as image 1 (replacing any earlier one), without moving the cursor
// and without answers.
std::string kittyImage(std::span<const std::uint8_t> png, int cols, int rows);
// The same for a patch over part of image 1: image 2, placed above it.
std::string kittyPatch(std::span<const std::uint8_t> png, int cols, int rows);
// The command that removes image 1 and every place it is shown.
std::string kittyErase();
// The command that removes the patch, image 2.
std::string kittyErasePatch();

enum class PictureFormat { Sixel, Kitty };

// The graphics screen as the exact picture at the terminal's top-left: 640x480 pixels, the
// printed characters among them, over 80x30 cells. Kitty scales it to them; sixels are
// shown pixel for pixel, which is the same on cells of 8x16 pixels and covers more or fewer
// cells on others. The picture is copied and encoded again only when it changed
// (Screen::pixelGeneration) and sent again only when it changed or the terminal no longer
// shows it (`shadow`, which it keeps up to date); the cursor goes where the model has it.
// Where the picture changed only within one row of cells since it was last sent whole (a
// key typed at a prompt), only those cells are sent.
// The cells patched since then stay in the patch, so that a change undone (a Backspace)
// is sent too, and a kitty patch, which replaces the one before, covers them all.
class TerminalPicture {
public:
    TerminalPicture(PictureFormat format, TerminalShadow& shadow)
        : format_(format), shadow_(shadow) {}

    // Takes the picture and the cursor as the model has them now.
    void take(const Screen& screen);
    // The size of the terminal's cells in pixels, where it tells (else 0 x 0, taken as
    // 8x16). Under sixels the cursor then goes to the cell that holds its place in the
    // picture, and the picture may cover more cells than 80x30.
    void setCellSize(int width, int height);
    // The terminal size the picture needs: 80x30 for kitty; for sixels the cells the
    // picture covers and a row below it.
    int rowsNeeded() const;
    int colsNeeded() const;
    // The bytes that bring the terminal from what it shows to the picture last taken. A
    // picture over anything but itself clears the terminal first.
    std::string draw();
    // The bytes that take the picture away, if it is shown, before anything else is
    // drawn: kitty's image is deleted; a sixel image is left to the screen clear that
    // must follow.
    std::string erase();

private:
    std::string encode() const;
    std::string encodePatch() const;
    void findPatch();
    std::string placeCursor();
    bool otherCells() const;

    PictureFormat format_;
    TerminalShadow& shadow_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t generation_ = 0;
    bool taken_ = false;
    bool changed_ = false;            // taken since the last draw, and different
    std::string image_;               // pixels_ encoded; empty until needed
    std::vector<std::uint8_t> sent_;  // the pixels last sent whole
    // The cells sent over sent_ since (row; first and last column), or the next ones to
    // send when patchDue_; row 0 when there are none.
    struct Patch {
        int row = 0;
        int firstCol = 0;
        int lastCol = 0;
    } patch_;
    bool patchDue_ = false;
    bool wholeDue_ = false;  // changed too widely for a patch: sent whole again
    bool cursorVisible_ = false;
    int cursorRow_ = 1;
    int cursorCol_ = 1;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
};

}  // namespace trevant
