#include "frontends/terminal/ansi_colors.h"

#include <array>
#include <limits>

#include "console/palette.h"

namespace trevant {

namespace {

int squaredDistance(std::uint32_t a, std::uint32_t b) {
    int dr = static_cast<int>((a >> 16) & 255) - static_cast<int>((b >> 16) & 255);
    int dg = static_cast<int>((a >> 8) & 255) - static_cast<int>((b >> 8) & 255);
    int db = static_cast<int>(a & 255) - static_cast<int>(b & 255);
    return dr * dr + dg * dg + db * db;
}

std::uint32_t xterm256Rgb(int index) {
    if (index >= 232) {
        auto v = static_cast<std::uint32_t>(8 + 10 * (index - 232));
        return v << 16 | v << 8 | v;
    }
    static constexpr std::array<std::uint32_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
    int i = index - 16;
    return kLevels[i / 36] << 16 | kLevels[(i / 6) % 6] << 8 | kLevels[i % 6];
}

}  // namespace

int ansiFromPc(int pc) {
    static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[pc & 7];
}

int sgrForeground(int pc) {
    return ((pc & 8) ? 90 : 30) + ansiFromPc(pc);
}

int sgrBackground(int pc) {
    return ((pc & 8) ? 100 : 40) + ansiFromPc(pc);
}

int nearestPc(std::uint32_t rgb) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int pc = 0; pc < 16; ++pc) {
        int d = squaredDistance(rgb, packedRgb(pc));
        if (d < bestDistance) {
            best = pc;
            bestDistance = d;
        }
    }
    return best;
}

int nearestXterm256(std::uint32_t rgb) {
    int best = 16;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = 16; index < 256; ++index) {
        int d = squaredDistance(rgb, xterm256Rgb(index));
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace trevant
