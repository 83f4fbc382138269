#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "console/screen.h"
#include "frontends/terminal/term_frame.h"
#include "frontends/terminal/terminal_caps.h"

namespace trevant {

// The ink of one 8x16 cell of the picture: the cell's most common colour is its paper,
// the next most common its ink, and every pixel not of the paper colour counts as ink.
struct CellInk {
    int paper = 0;
    int ink = 0;
    std::array<std::uint8_t, Screen::kCellWidth * Screen::kCellHeight> mask{};  // 1 = ink
};
CellInk cellInk(const Screen& screen, int row, int col);

// The braille pattern of a cell's ink: one dot for each 4x4 block holding any ink.
char32_t brailleOf(const CellInk& ink);

// Who turns the picture into braille: libchafa, or the direct rule above (also the
// fallback when libchafa cannot be loaded).
enum class BrailleSource { Chafa, Direct };

// The graphics screen as 80x30 terminal cells: a cell holding a printed character shows
// that character in its colour on black, as the picture does; every other cell shows the
// drawing as a braille pattern (one dot for each 4x4 block holding ink) in the cell's ink
// colour on its paper colour. The drawing is converted again only when the picture has
// changed (Screen::pixelGeneration).
class GraphicsFrameBuilder {
public:
    explicit GraphicsFrameBuilder(ColorDepth depth, BrailleSource source = BrailleSource::Chafa);
    ~GraphicsFrameBuilder();
    GraphicsFrameBuilder(const GraphicsFrameBuilder&) = delete;
    GraphicsFrameBuilder& operator=(const GraphicsFrameBuilder&) = delete;

    TermFrame build(const Screen& screen);

private:
    void convertDrawing(const Screen& screen);
    std::vector<char32_t> chafaPatterns(const std::vector<CellInk>& inks);
    TermColor color(int pc) const;

    struct Chafa;
    std::unique_ptr<Chafa> chafa_;
    ColorDepth depth_;
    BrailleSource source_;
    bool converted_ = false;
    std::uint64_t generation_ = 0;
    TermFrame drawing_;
};

}  // namespace trevant
