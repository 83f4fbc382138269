#include "frontends/terminal/terminal_picture.h"

#include <algorithm>
#include <array>

#include "console/base64.h"
#include "console/palette.h"
#include "console/render.h"
#include "frontends/snapshot/png_writer.h"

namespace trevant {

namespace {

constexpr int kBand = 6;          // rows of pixels in one sixel
constexpr char kSixelZero = '?';  // a sixel with no pixel set
// The longest base64 payload of one kitty command.
constexpr std::size_t kKittyChunk = 4096;

int percentOf(std::uint8_t level) {
    return (level * 100 + 127) / 255;
}

// `count` copies of the sixel `ch`, run-length coded where that is shorter.
void appendRun(std::string& out, char ch, int count) {
    if (count >= 4) {
        out += '!';
        out += std::to_string(count);
        out += ch;
    } else {
        out.append(static_cast<std::size_t>(count), ch);
    }
}

// The sixels of one colour across a band, from the left up to its last pixel.
void appendSixels(std::string& out, const std::uint8_t* bits, int width) {
    int end = width;
    while (end > 0 && bits[end - 1] == 0) --end;
    for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end && bits[x + run] == bits[x]) ++run;
        appendRun(out, static_cast<char>(kSixelZero + bits[x]), run);
        x += run;
    }
}

void appendColorRegisters(std::string& out) {
    for (int c = 0; c < 16; ++c) {
        const Rgb& rgb = kPalette[static_cast<std::size_t>(c)];
        out += '#' + std::to_string(c) + ";2;" + std::to_string(percentOf(rgb.r)) + ";" +
               std::to_string(percentOf(rgb.g)) + ";" + std::to_string(percentOf(rgb.b));
    }
}

}  // namespace

std::string sixelImage(int width, int height, std::span<const std::uint8_t> indices) {
    // Aspect 1:1, pixels of no sixel left as they are (every pixel gets one here anyway).
    std::string out = "\x1bP9;1q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    appendColorRegisters(out);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(16 * width));
    for (int top = 0; top < height; top += kBand) {
        std::fill(bits.begin(), bits.end(), 0);
        std::array<int, 16> counts{};
        int rows = std::min(kBand, height - top);
        for (int dy = 0; dy < rows; ++dy) {
            const std::uint8_t* row = indices.data() + static_cast<std::size_t>(top + dy) * width;
            for (int x = 0; x < width; ++x) {
                int c = row[x] & 15;
                bits[static_cast<std::size_t>(c * width + x)] |= static_cast<std::uint8_t>(1 << dy);
                ++counts[static_cast<std::size_t>(c)];
            }
        }
        int paper = 0;
        for (int c = 1; c < 16; ++c)
            if (counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(paper)])
                paper = c;
        out += '#' + std::to_string(paper);
        appendRun(out, static_cast<char>(kSixelZero + (1 << rows) - 1), width);
        for (int c = 0; c < 16; ++c) {
            if (c == paper || counts[static_cast<std::size_t>(c)] == 0) continue;
            out += "$#" + std::to_string(c);
            appendSixels(out, bits.data() + static_cast<std::size_t>(c * width), width);
        }
        if (top + kBand < height) out += '-';
    }
    out += "\x1b\\";
    return out;
}

namespace {

std::string kittyCommands(std::span<const std::uint8_t> png, const std::string& placement) {
    std::string payload = base64(png);
    std::string out;
    std::size_t at = 0;
    do {
        std::size_t length = std::min(kKittyChunk, payload.size() - at);
        bool more = at + length < payload.size();
        out += "\x1b_G";
        if (at == 0) {
            out += placement;
        } else {
            out += "q=2,";
        }
        out += more ? "m=1;" : "m=0;";
        out.append(payload, at, length);
        out += "\x1b\\";
        at += length;
    } while (at < payload.size());
    return out;
}

std::string placement(int id, int z, int cols, int rows) {
    return "a=T,f=100,i=" + std::to_string(id) + ",p=1,c=" + std::to_string(cols) +
           ",r=" + std::to_string(rows) + (z ? ",z=" + std::to_string(z) : "") + ",C=1,q=2,";
}

}  // namespace

std::string kittyImage(std::span<const std::uint8_t> png, int cols, int rows) {
    return kittyCommands(png, placement(1, 0, cols, rows));
}

std::string kittyPatch(std::span<const std::uint8_t> png, int cols, int rows) {
    return kittyCommands(png, placement(2, 1, cols, rows));
}

std::string kittyErase() {
    return "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";
}

std::string kittyErasePatch() {
    return "\x1b_Ga=d,d=I,i=2,q=2\x1b\\";
}

void TerminalPicture::take(const Screen& screen) {
    if (!taken_ || generation_ != screen.pixelGeneration) {
        pixels_ = renderPixels(screen);
        generation_ = screen.pixelGeneration;
        taken_ = true;
        image_.clear();
        changed_ = true;
    }
    cursorVisible_ = screen.cursorVisible;
    cursorRow_ = screen.cursorRow;
    cursorCol_ = screen.cursorCol;
}

void TerminalPicture::setCellSize(int width, int height) {
    if (width == cellWidth_ && height == cellHeight_) return;
    cellWidth_ = width;
    cellHeight_ = height;
    shadow_.cursorRow = shadow_.cursorCol = 0;  // the picture's cells have moved
}

// Sixels on cells whose size is known and not the picture's own.
bool TerminalPicture::otherCells() const {
    return format_ == PictureFormat::Sixel && cellWidth_ > 0 && cellHeight_ > 0 &&
           (cellWidth_ != Screen::kCellWidth || cellHeight_ != Screen::kCellHeight);
}

// A sixel image leaves the cursor on the row below it (xterm does so even for an image
// that ends in the last row of the screen, and scrolls the screen to get there), so
// sixels need one more row than the picture covers.
int TerminalPicture::rowsNeeded() const {
    if (format_ != PictureFormat::Sixel) return Screen::kGraphicsRows;
    int covered = otherCells() ? (Screen::kHeight + cellHeight_ - 1) / cellHeight_ : 0;
    return std::max(Screen::kGraphicsRows, covered) + 1;
}

int TerminalPicture::colsNeeded() const {
    if (!otherCells()) return Screen::kCols;
    return std::max(Screen::kCols, (Screen::kWidth + cellWidth_ - 1) / cellWidth_);
}

// Where the picture now differs from the one sent whole, together with the cells already
// patched: one row of cells makes a patch; anything more means sending it all again.
void TerminalPicture::findPatch() {
    constexpr int w = Screen::kWidth;
    constexpr int h = Screen::kHeight;
    Patch p = patch_;
    bool wide = otherCells() || sent_.size() != pixels_.size();
    for (int y = 0; y < h && !wide; ++y) {
        const std::uint8_t* now = pixels_.data() + static_cast<std::size_t>(y) * w;
        const std::uint8_t* was = sent_.data() + static_cast<std::size_t>(y) * w;
        if (std::equal(now, now + w, was)) continue;
        int first = 0;
        while (now[first] == was[first]) ++first;
        int last = w - 1;
        while (now[last] == was[last]) --last;
        int row = y / Screen::kCellHeight + 1;
        first = first / Screen::kCellWidth + 1;
        last = last / Screen::kCellWidth + 1;
        if (p.row == 0) {
            p = {row, first, last};
        } else if (p.row != row) {
            wide = true;
        } else {
            p.firstCol = std::min(p.firstCol, first);
            p.lastCol = std::max(p.lastCol, last);
        }
    }
    if (wide) {
        wholeDue_ = true;
    } else if (p.row != 0) {
        patch_ = p;
        patchDue_ = true;
    }
}

std::string TerminalPicture::encodePatch() const {
    constexpr int w = Screen::kWidth;
    int cols = patch_.lastCol - patch_.firstCol + 1;
    int width = cols * Screen::kCellWidth;
    int left = (patch_.firstCol - 1) * Screen::kCellWidth;
    int top = (patch_.row - 1) * Screen::kCellHeight;
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(width * Screen::kCellHeight));
    for (int dy = 0; dy < Screen::kCellHeight; ++dy) {
        auto from = pixels_.begin() + (top + dy) * w + left;
        std::copy(from, from + width, cells.begin() + dy * width);
    }
    std::string out =
        "\x1b[" + std::to_string(patch_.row) + ";" + std::to_string(patch_.firstCol) + "H";
    if (format_ == PictureFormat::Sixel) {
        out += sixelImage(width, Screen::kCellHeight, cells);
    } else {
        out += kittyPatch(encodeIndexedPng(width, Screen::kCellHeight, cells), cols, 1);
    }
    return out;
}

std::string TerminalPicture::encode() const {
    constexpr int w = Screen::kWidth;
    constexpr int h = Screen::kHeight;
    if (format_ == PictureFormat::Sixel) return sixelImage(w, h, pixels_);
    return kittyImage(encodeIndexedPng(w, h, pixels_), Screen::kCols, Screen::kGraphicsRows);
}

std::string TerminalPicture::draw() {
    std::string out;
    bool onTerminal = shadow_.content == TerminalShadow::Content::Picture;
    if (onTerminal && changed_) findPatch();
    changed_ = false;
    if (taken_ && (!onTerminal || wholeDue_)) {
        if (!onTerminal) {
            out += "\x1b[0m\x1b[2J";
            shadow_.colorsKnown = false;
        }
        if (image_.empty()) image_ = encode();
        if (format_ == PictureFormat::Kitty && patch_.row != 0) out += kittyErasePatch();
        out += "\x1b[?25l\x1b[H";
        out += image_;
        sent_ = pixels_;
        patch_ = {};
        patchDue_ = wholeDue_ = false;
        shadow_.content = TerminalShadow::Content::Picture;
        shadow_.cells = {};
        if (format_ == PictureFormat::Kitty) shadow_.kittyImagePlaced = true;
        shadow_.cursorRow = shadow_.cursorCol = 0;  // wherever the image left it
        shadow_.cursor = TerminalShadow::Cursor::Hidden;
    } else if (taken_ && patchDue_) {
        if (shadow_.cursor != TerminalShadow::Cursor::Hidden) out += "\x1b[?25l";
        out += encodePatch();
        patchDue_ = false;
        shadow_.cursorRow = shadow_.cursorCol = 0;  // wherever the patch left it
        shadow_.cursor = TerminalShadow::Cursor::Hidden;
    }
    out += placeCursor();
    return out;
}

std::string TerminalPicture::placeCursor() {
    std::string out;
    if (!cursorVisible_) {
        if (shadow_.cursor != TerminalShadow::Cursor::Hidden) out += "\x1b[?25l";
        shadow_.cursor = TerminalShadow::Cursor::Hidden;
        return out;
    }
    int row = cursorRow_;
    int col = cursorCol_;
    if (otherCells()) {
        // The cell that holds the middle of the model's cell.
        row = ((row - 1) * Screen::kCellHeight + Screen::kCellHeight / 2) / cellHeight_ + 1;
        col = ((col - 1) * Screen::kCellWidth + Screen::kCellWidth / 2) / cellWidth_ + 1;
    }
    if (shadow_.cursorRow != row || shadow_.cursorCol != col) {
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
        shadow_.cursorRow = row;
        shadow_.cursorCol = col;
    }
    if (shadow_.cursor != TerminalShadow::Cursor::Shown) out += "\x1b[?25h";
    shadow_.cursor = TerminalShadow::Cursor::Shown;
    return out;
}

std::string TerminalPicture::erase() {
    bool onTerminal = shadow_.content == TerminalShadow::Content::Picture;
    if (!onTerminal && !shadow_.kittyImagePlaced) return {};
    std::string out;
    if (shadow_.kittyImagePlaced) {
        out += kittyErase();
        if (patch_.row != 0) out += kittyErasePatch();
        shadow_.kittyImagePlaced = false;
    }
    patch_ = {};
    patchDue_ = false;
    // Deleting an image leaves the cursor where it is; a sixel image stays until cleared.
    if (onTerminal) shadow_.content = TerminalShadow::Content::Unknown;
    return out;
}

}  // namespace trevant
