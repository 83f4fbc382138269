#include "console/frontends/graphics_frame.h"

#include <chafa.h>

#include <vector>

#include "console/cp437.h"
#include "console/frontends/ansi_colors.h"

namespace trevant {

namespace {

constexpr int kCellW = Screen::kCellWidth;
constexpr int kCellH = Screen::kCellHeight;
// One braille dot stands for a block of this many pixels each way (2x4 dots per cell).
constexpr int kDot = 4;
constexpr char32_t kBrailleBlank = 0x2800;

bool isBraille(char32_t ch) {
    return ch >= kBrailleBlank && ch <= kBrailleBlank + 0xFF;
}

bool printedCharacter(std::uint8_t ch) {
    return ch != ' ' && ch != 0 && ch != 255;
}

int brightness(guint32 rgb) {
    return static_cast<int>(((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255));
}

// Every 4x4 block of a cell that holds any ink becomes solid white, all else black, so
// each block maps exactly onto one braille dot and a one-pixel line is never lost.
void paintBlocks(std::vector<std::uint8_t>& rgba, const CellInk& ink, int row, int col) {
    for (int by = 0; by < kCellH; by += kDot) {
        for (int bx = 0; bx < kCellW; bx += kDot) {
            bool any = false;
            for (int y = by; y < by + kDot; ++y)
                for (int x = bx; x < bx + kDot; ++x) any = any || ink.mask[y * kCellW + x];
            if (!any) continue;
            for (int y = by; y < by + kDot; ++y) {
                for (int x = bx; x < bx + kDot; ++x) {
                    int px = (col - 1) * kCellW + x;
                    int py = (row - 1) * kCellH + y;
                    std::uint8_t* p =
                        &rgba[(static_cast<std::size_t>(py) * Screen::kWidth + px) * 4];
                    p[0] = p[1] = p[2] = 255;
                }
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
};

GraphicsFrameBuilder::GraphicsFrameBuilder(ColorDepth depth)
    : chafa_(std::make_unique<Chafa>()), depth_(depth) {}

GraphicsFrameBuilder::~GraphicsFrameBuilder() = default;

TermColor GraphicsFrameBuilder::color(int pc) const {
    switch (depth_) {
        case ColorDepth::TrueColor:
            return TermColor::rgb(vgaRgb(pc));
        case ColorDepth::Xterm256:
            return TermColor::xterm256(nearestXterm256(vgaRgb(pc)));
        case ColorDepth::Ansi16:
            break;
    }
    return TermColor::pc(pc);
}

void GraphicsFrameBuilder::convertDrawing(const Screen& screen) {
    const int rows = Screen::kGraphicsRows;
    std::vector<CellInk> inks;
    inks.reserve(rows * Screen::kCols);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 4);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            inks.push_back(cellInk(screen, row, col));
            paintBlocks(rgba, inks.back(), row, col);
        }
    }
    chafa_canvas_draw_all_pixels(chafa_->canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(),
                                 Screen::kWidth, Screen::kHeight, Screen::kWidth * 4);
    drawing_ = TermFrame(rows, Screen::kCols);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            const CellInk& ink = inks[(row - 1) * Screen::kCols + (col - 1)];
            char32_t ch = chafa_canvas_get_char_at(chafa_->canvas, col - 1, row - 1);
            gint fg = 0, bg = 0;
            chafa_canvas_get_colors_at(chafa_->canvas, col - 1, row - 1, &fg, &bg);
            // Chafa may draw the ink as the background; the braille pattern is turned
            // round so the dots are always the ink.
            bool inverted = brightness(static_cast<guint32>(fg) & 0xFFFFFF) <
                            brightness(static_cast<guint32>(bg) & 0xFFFFFF);
            if (isBraille(ch) && inverted) {
                ch = kBrailleBlank + (~(ch - kBrailleBlank) & 0xFF);
                inverted = false;
            }
            TermCell& cell = drawing_.at(row, col);
            if (ink.ink == ink.paper || ch == kBrailleBlank || ch == U' ') {
                cell = {U' ', color(ink.paper), color(ink.paper)};
            } else {
                cell = {ch, color(inverted ? ink.paper : ink.ink),
                        color(inverted ? ink.ink : ink.paper)};
            }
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
