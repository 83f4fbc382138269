// Build-time tool: the program's icon, cut from its own results screen. The schematic is
// drawn by the program's renderer, the two transistors Q1 and Q2 are cut out as a square,
// and that square is written at each size asked for as an indexed PNG of the 16 colours.
//
//   trevant_icon_writer OUTPUT_DIR SIZE...
//
// writes OUTPUT_DIR/SIZExSIZE/trevant.png for each size. The schematic's lines are one
// pixel wide, so a smaller icon keeps a pixel wherever its block of the cut held any
// drawing (the commonest drawn colour there), not the commonest colour overall, which
// would be the blue background everywhere and leave an empty square.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/frontend.h"
#include "console/render.h"
#include "console/screen_services.h"
#include "design/regulator_design.h"
#include "frontends/snapshot/png_writer.h"
#include "results/draw_schematic.h"

namespace {

using trevant::Frontend;
using trevant::Key;
using trevant::KeyType;
using trevant::Screen;

// Drawing the schematic waits for no key and rings no bell.
class SilentFrontend : public Frontend {
public:
    void present(const Screen&) override {}
    Key nextKey() override { return Key::of(KeyType::EndOfInput); }
    void bell() override {}
};

// The square of the results screen that holds Q1 and Q2 with the wires between them. Their
// labels are left out: at the small sizes a label's black box would crowd out the drawing.
constexpr int kCutLeft = 62;
constexpr int kCutTop = 28;
constexpr int kCutSize = 128;
constexpr std::uint8_t kBackground = 1;  // the results screen's blue

struct Picture {
    int size = 0;
    std::vector<std::uint8_t> pixels;  // size * size colour numbers, row by row
};

// Every cell a character was printed into becomes background again.
void eraseLabels(const Screen& drawn, std::vector<std::uint8_t>& pixels) {
    for (int row = 1; row <= drawn.rows(); ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            const std::uint8_t ch = drawn.cell(row, col).ch;
            if (ch == ' ' || ch == 0) continue;
            for (int y = (row - 1) * Screen::kCellHeight; y < row * Screen::kCellHeight; ++y) {
                for (int x = (col - 1) * Screen::kCellWidth; x < col * Screen::kCellWidth; ++x) {
                    pixels[y * Screen::kWidth + x] = kBackground;
                }
            }
        }
    }
}

Picture cutFromResultsScreen() {
    SilentFrontend frontend;
    trevant::ScreenServices services(frontend);
    trevant::RegulatorDesign design;
    design.menuChoiceValue = 1;
    design.polarity = trevant::Polarity::Positive;
    trevant::drawSchematic(design, services);
    std::vector<std::uint8_t> screen = trevant::renderPixels(services.screen());
    eraseLabels(services.screen(), screen);
    Picture cut{kCutSize, std::vector<std::uint8_t>(kCutSize * kCutSize)};
    for (int y = 0; y < kCutSize; ++y) {
        for (int x = 0; x < kCutSize; ++x) {
            cut.pixels[y * kCutSize + x] = screen[(kCutTop + y) * Screen::kWidth + kCutLeft + x];
        }
    }
    return cut;
}

// The colour of the block [x0, x1) x [y0, y1): its commonest drawn colour, else the
// background.
std::uint8_t blockColour(const Picture& from, int x0, int x1, int y0, int y1) {
    std::array<int, 16> counts{};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) ++counts[from.pixels[y * from.size + x]];
    }
    std::uint8_t best = kBackground;
    for (std::uint8_t colour = 0; colour < counts.size(); ++colour) {
        if (colour != kBackground && counts[colour] > (best == kBackground ? 0 : counts[best])) {
            best = colour;
        }
    }
    return best;
}

// Larger sizes repeat pixels, smaller ones take blocks; block edges are spread evenly so
// every source pixel belongs to exactly one block.
Picture scaled(const Picture& from, int size) {
    Picture to{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size)};
    for (int y = 0; y < size; ++y) {
        int y0 = y * from.size / size;
        int y1 = std::max(y0 + 1, (y + 1) * from.size / size);
        for (int x = 0; x < size; ++x) {
            int x0 = x * from.size / size;
            int x1 = std::max(x0 + 1, (x + 1) * from.size / size);
            to.pixels[y * size + x] = blockColour(from, x0, x1, y0, y1);
        }
    }
    return to;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: trevant_icon_writer OUTPUT_DIR SIZE...\n";
        return 2;
    }
    try {
        const Picture cut = cutFromResultsScreen();
        for (int i = 2; i < argc; ++i) {
            const int size = std::stoi(argv[i]);
            if (size < 1 || size > 1024)
                throw std::runtime_error("bad icon size " + std::string(argv[i]));
            const Picture icon = scaled(cut, size);
            const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path dir = std::filesystem::path(argv[1]) / sizeName;
            std::filesystem::create_directories(dir);
            trevant::writeIndexedPng(dir / "trevant.png", size, size, icon.pixels);
        }
    } catch (const std::exception& error) {
        std::cerr << "trevant_icon_writer: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
