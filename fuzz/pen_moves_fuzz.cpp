// A pen-move string either parses into a move or is refused with std::invalid_argument;
// nothing else may happen, however long the count.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "console/pen_moves.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const trevant::PenMove move =
            trevant::parsePenMove(std::string_view(reinterpret_cast<const char*>(data), size));
        // Diagonals move as far on both axes; straight moves on one.
        if (move.dx != 0 && move.dy != 0 && move.dx != move.dy && move.dx != -move.dy) {
            std::abort();
        }
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
