#include "console/snapshot_format.h"

#include "console/cp437.h"

namespace trevant {

std::string snapshotJson(const Screen& screen, int seq, std::string_view event,
                         std::optional<int> status) {
    auto num = [](auto n) { return std::to_string(n); };
    std::string json =
        "{\"seq\": " + num(seq) + ", \"event\": \"" + std::string(event) + "\", \"mode\": \"" +
        (screen.mode == ScreenMode::Text ? "text" : "graphics") +
        "\", \"cursor\": {\"row\": " + num(screen.cursorRow) +
        ", \"col\": " + num(screen.cursorCol) + "}, \"colors\": {\"fg\": " + num(screen.fg) +
        ", \"bg\": " + num(screen.bg) + "}, \"beeps\": " + num(screen.beeps);
    if (status) json += ", \"status\": " + num(*status);
    return json + "}\n";
}

std::string snapshotText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            std::uint8_t ch = screen.cell(row, col).ch;
            appendUtf8(text, ch == 0 || ch == 255 ? U' ' : cp437ToUnicode(ch));
        }
        text += '\n';
    }
    return text;
}

std::string snapshotAttributes(const Screen& screen) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string attr;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = screen.cell(row, col);
            attr += kHex[cell.bg & 7];
            attr += kHex[cell.fg & 15];
        }
        attr += '\n';
    }
    return attr;
}

}  // namespace trevant
