#include "frontends/terminal/graphics_frame.h"

#include <chafa.h>

#include "console/cp437.h"
#include "console/palette.h"
#include "frontends/terminal/ansi_colors.h"
#include "platform/chafa_library.h"

namespace trevant {

namespace {

constexpr int kCellW = Screen::kCellWidth;
constexpr int kCellH = Screen::kCellHeight;
// One braille dot stands for a block of this many pixels each way (2x4 dots per cell).
constexpr int kDot = 4;
constexpr char32_t kBrailleBlank = 0x2800;
// The braille dot bits, by dot row (0-3) and dot column (0-1).
constexpr std::uint8_t kDotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

bool isBraille(char32_t ch) {
    return ch >= kBrailleBlank && ch <= kBrailleBlank + 0xFF;
}

bool printedCharacter(std::uint8_t ch) {
    return ch != ' ' && ch != 0 && ch != 255;
}

bool blockHasInk(const CellInk& ink, int dotRow, int dotCol) {
    for (int y = dotRow * kDot; y < (dotRow + 1) * kDot; ++y)
        for (int x = dotCol * kDot; x < (dotCol + 1) * kDot; ++x)
            if (ink.mask[y * kCellW + x]) return true;
    return false;
}

bool isWhite(gint packed) {
    auto rgb = static_cast<std::uint32_t>(packed);
    return ((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255) > 3 * 127;
}

// Every 4x4 block of a cell that holds any ink becomes solid white, all else black, so
// each block maps exactly onto one braille dot and a one-pixel line is never lost.
void paintBlocks(std::vector<std::uint8_t>& rgba, const CellInk& ink, int row, int col) {
    for (int dotRow = 0; dotRow < 4; ++dotRow) {
        for (int dotCol = 0; dotCol < 2; ++dotCol) {
            if (!blockHasInk(ink, dotRow, dotCol)) continue;
            for (int y = 0; y < kDot; ++y) {
                int py = (row - 1) * kCellH + dotRow * kDot + y;
                int px = (col - 1) * kCellW + dotCol * kDot;
                std::size_t at = (static_cast<std::size_t>(py) * Screen::kWidth + px) * 4;
                for (int x = 0; x < kDot; ++x, at += 4)
                    rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
            }
        }
    }
}

}  // namespace

CellInk cellInk(const Screen& screen, int row, int col) {
    std::array<int, 16> counts{};
    int x0 = (col - 1) * kCellW;
    int y0 = (row - 1) * kCellH;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) ++counts[screen.pixel(x0 + x, y0 + y) & 15];
    CellInk result;
    for (int c = 1; c < 16; ++c)
        if (counts[c] > counts[result.paper]) result.paper = c;
    result.ink = result.paper;
    for (int c = 0; c < 16; ++c) {
        if (c == result.paper || counts[c] == 0) continue;
        if (result.ink == result.paper || counts[c] > counts[result.ink]) result.ink = c;
    }
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x)
            result.mask[y * kCellW + x] = (screen.pixel(x0 + x, y0 + y) & 15) != result.paper;
    return result;
}

char32_t brailleOf(const CellInk& ink) {
    std::uint8_t bits = 0;
    for (int dotRow = 0; dotRow < 4; ++dotRow)
        for (int dotCol = 0; dotCol < 2; ++dotCol)
            if (blockHasInk(ink, dotRow, dotCol)) bits |= kDotBits[dotRow][dotCol];
    return kBrailleBlank + bits;
}

// A chafa canvas of the whole graphics screen that draws with braille symbols only.
struct GraphicsFrameBuilder::Chafa {
    ChafaCanvas* canvas = nullptr;

    Chafa() {
        ChafaSymbolMap* symbols = chafa_symbol_map_new();
        chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_BRAILLE);
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_geometry(config, Screen::kCols, Screen::kGraphicsRows);
        chafa_canvas_config_set_cell_geometry(config, kCellW, kCellH);
        chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
        chafa_canvas_config_set_symbol_map(config, symbols);
        chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
        chafa_canvas_config_set_work_factor(config, 1.0f);
        canvas = chafa_canvas_new(config);
        chafa_canvas_config_unref(config);
        chafa_symbol_map_unref(symbols);
    }
    ~Chafa() { chafa_canvas_unref(canvas); }
    Chafa(const Chafa&) = delete;
    Chafa& operator=(const Chafa&) = delete;
};

GraphicsFrameBuilder::GraphicsFrameBuilder(ColorDepth depth, BrailleSource source)
    : depth_(depth), source_(source) {}

GraphicsFrameBuilder::~GraphicsFrameBuilder() = default;

TermColor GraphicsFrameBuilder::color(int pc) const {
    switch (depth_) {
        case ColorDepth::TrueColor:
            return TermColor::rgb(packedRgb(pc));
        case ColorDepth::Xterm256:
            return TermColor::xterm256(nearestXterm256(packedRgb(pc)));
        case ColorDepth::Ansi16:
            break;
    }
    return TermColor::pc(pc);
}

// Chafa's braille for every cell, the dots always on the ink; empty when chafa cannot
// be had.
std::vector<char32_t> GraphicsFrameBuilder::chafaPatterns(const std::vector<CellInk>& inks) {
    if (!chafa_) {
        if (!chafaUsable()) return {};
        chafa_ = std::make_unique<Chafa>();
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 4);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        paintBlocks(rgba, inks[i], static_cast<int>(i) / Screen::kCols + 1,
                    static_cast<int>(i) % Screen::kCols + 1);
    }
    chafa_canvas_draw_all_pixels(chafa_->canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(),
                                 Screen::kWidth, Screen::kHeight, Screen::kWidth * 4);
    std::vector<char32_t> patterns(inks.size());
    for (std::size_t i = 0; i < inks.size(); ++i) {
        int x = static_cast<int>(i) % Screen::kCols;
        int y = static_cast<int>(i) / Screen::kCols;
        char32_t ch = chafa_canvas_get_char_at(chafa_->canvas, x, y);
        gint fg = 0, bg = 0;
        chafa_canvas_get_colors_at(chafa_->canvas, x, y, &fg, &bg);
        // The dots that show white are the ink, whichever of its two colours chafa
        // gave them (a solid cell may come back as a blank in white, say).
        unsigned bits = isBraille(ch) ? ch - kBrailleBlank : 0;
        unsigned white = (isWhite(fg) ? bits : 0) | (isWhite(bg) ? ~bits & 0xFF : 0);
        patterns[i] = kBrailleBlank + white;
    }
    return patterns;
}

void GraphicsFrameBuilder::convertDrawing(const Screen& screen) {
    const int rows = Screen::kGraphicsRows;
    std::vector<CellInk> inks;
    inks.reserve(rows * Screen::kCols);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= Screen::kCols; ++col) inks.push_back(cellInk(screen, row, col));
    std::vector<char32_t> patterns;
    if (source_ == BrailleSource::Chafa) patterns = chafaPatterns(inks);
    drawing_ = TermFrame(rows, Screen::kCols);
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const CellInk& ink = inks[i];
        char32_t ch = patterns.empty() ? brailleOf(ink) : patterns[i];
        TermCell& cell = drawing_.cells[i];
        if (ink.ink == ink.paper || ch == kBrailleBlank) {
            cell = {U' ', color(ink.paper), color(ink.paper)};
        } else {
            cell = {ch, color(ink.ink), color(ink.paper)};
        }
    }
    generation_ = screen.pixelGeneration;
    converted_ = true;
}

TermFrame GraphicsFrameBuilder::build(const Screen& screen) {
    if (!converted_ || generation_ != screen.pixelGeneration) convertDrawing(screen);
    TermFrame frame = drawing_;
    for (int row = 1; row <= frame.rows; ++row) {
        for (int col = 1; col <= frame.cols; ++col) {
            const Cell& printed = screen.cell(row, col);
            if (!printedCharacter(printed.ch)) continue;
            frame.at(row, col) = {cp437ToUnicode(printed.ch), color(printed.fg), color(0)};
        }
    }
    frame.cursorVisible = screen.cursorVisible;
    frame.cursorRow = screen.cursorRow;
    frame.cursorCol = screen.cursorCol;
    return frame;
}

}  // namespace trevant
