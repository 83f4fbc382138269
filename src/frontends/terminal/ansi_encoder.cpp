#include "frontends/terminal/ansi_encoder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "frontends/terminal/ansi_colors.h"

namespace trevant {

namespace {

// Gaps of unchanged cells at most this long may be rewritten instead of skipped over.
constexpr int kMaxRewrite = 6;
// Runs of blanks at least this long are erased rather than written.
constexpr int kMinErase = 8;

bool isBlank(const TermCell& cell) {
    return cell.ch == U' ';
}

// What the eye sees: a blank has no foreground.
bool looksAlike(const TermCell& a, const TermCell& b) {
    return a.ch == b.ch && a.bg == b.bg && (isBlank(a) || a.fg == b.fg);
}

std::string csi(int n, char final) {
    return n == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(n) + final;
}

std::string absoluteMove(int row, int col) {
    if (col == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

std::string verticalMove(int from, int to) {
    if (to == from) return {};
    return to > from ? csi(to - from, 'B') : csi(from - to, 'A');
}

std::string horizontalMove(int from, int to) {
    if (to == from) return {};
    if (to > from) return csi(to - from, 'C');
    if (from - to <= 3) return std::string(static_cast<std::size_t>(from - to), '\b');
    return csi(from - to, 'D');
}

void appendColor(std::string& out, const TermColor& color, bool foreground) {
    switch (color.kind) {
        case TermColor::Kind::Pc: {
            int pc = static_cast<int>(color.value);
            out += std::to_string(foreground ? sgrForeground(pc) : sgrBackground(pc));
            break;
        }
        case TermColor::Kind::Xterm256:
            out += foreground ? "38;5;" : "48;5;";
            out += std::to_string(color.value);
            break;
        case TermColor::Kind::Rgb:
            out += foreground ? "38;2;" : "48;2;";
            out += std::to_string((color.value >> 16) & 255) + ";" +
                   std::to_string((color.value >> 8) & 255) + ";" +
                   std::to_string(color.value & 255);
            break;
    }
}

// The background most of the frame's blanks have (black when it has none). A frame holds
// only a handful of colours; past the first few dozen met, more are not counted.
TermColor commonestBlankBackground(const TermFrame& frame) {
    constexpr std::size_t kMaxCounted = 32;
    std::vector<std::pair<TermColor, int>> counts;
    for (const TermCell& cell : frame.cells) {
        if (!isBlank(cell)) continue;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& entry) { return entry.first == cell.bg; });
        if (it != counts.end()) {
            ++it->second;
        } else if (counts.size() < kMaxCounted) {
            counts.emplace_back(cell.bg, 1);
        }
    }
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return most != counts.end() ? most->first : TermColor::pc(0);
}

}  // namespace

std::string AnsiEncoder::enterSequence() {
    // Alternate screen, then the modes. No clearing: the first frame after it clears the
    // screen anyway.
    return "\x1b[?1049h" + modesSequence();
}

std::string AnsiEncoder::modesSequence() {
    // Normal cursor keys and keypad, autowrap off, cursor hidden.
    return "\x1b[?1l\x1b>\x1b[?7l\x1b[?25l";
}

std::string AnsiEncoder::leaveSequence() {
    return "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
}

std::string AnsiEncoder::encode(const TermFrame& frame) {
    std::string out;
    target_ = &frame;
    TerminalShadow& t = shadow_;
    bool full = t.content != TerminalShadow::Content::Cells || t.cells.rows != frame.rows ||
                t.cells.cols != frame.cols;
    if (full) {
        out += "\x1b[0m";
        t.colorsKnown = false;
        t.cursorRow = t.cursorCol = 0;
        t.cursor = TerminalShadow::Cursor::Unknown;
        if (options_.backColorErase) {
            // Cleared in the commonest background of the frame's blanks, the terminal
            // shows those blanks already; the rest is drawn as differences from that.
            const TermCell blank{U' ', TermColor::pc(7), commonestBlankBackground(frame)};
            setColors(out, blank);
            t.cells = TermFrame(frame.rows, frame.cols);
            std::fill(t.cells.cells.begin(), t.cells.cells.end(), blank);
            full = false;
        }
        out += "\x1b[2J";
    }
    for (int row = 1; row <= frame.rows; ++row) {
        for (int col = 1; col <= frame.cols; ++col) {
            const TermCell& cell = frame.at(row, col);
            if (!full && looksAlike(cell, shadow_.cells.at(row, col))) continue;
            if (int erased = eraseRun(out, frame, row, col)) {
                col += erased - 1;
                continue;
            }
            moveTo(out, row, col);
            writeCell(out, cell, frame.cols);
        }
    }
    placeCursor(out, frame);
    target_ = nullptr;
    t.cells = frame;
    t.content = TerminalShadow::Content::Cells;
    return out;
}

// Erases the run of changed blanks of one background starting at (row, col), when that
// is cheaper than writing it; returns its length, or 0 when nothing was erased. ECH
// leaves the cursor where it is and never touches cells past the run.
int AnsiEncoder::eraseRun(std::string& out, const TermFrame& frame, int row, int col) {
    const TermCell& first = frame.at(row, col);
    if (!options_.backColorErase || !isBlank(first)) return 0;
    int end = col;
    while (end < frame.cols) {
        const TermCell& next = frame.at(row, end + 1);
        if (!isBlank(next) || !(next.bg == first.bg)) break;
        if (looksAlike(next, shadow_.cells.at(row, end + 1))) break;
        ++end;
    }
    int length = end - col + 1;
    if (length < kMinErase) return 0;
    moveTo(out, row, col);
    setColors(out, first);
    out += csi(length, 'X');
    return length;
}

void AnsiEncoder::moveTo(std::string& out, int row, int col) {
    int& atRow = shadow_.cursorRow;
    int& atCol = shadow_.cursorCol;
    if (atRow == row && atCol == col) return;
    if (atRow == row && atCol > 0 && col > atCol && rewriteGap(out, row, col)) return;
    std::string best = absoluteMove(row, col);
    // With the cursor on column 1 a line feed is the same move whether or not the
    // terminal adds a carriage return to it.
    if (atRow > 0 && col == 1 && row > atRow && row - atRow <= 2) {
        best = "\r" + std::string(static_cast<std::size_t>(row - atRow), '\n');
    }
    if (atRow > 0) {
        std::string viaReturn = "\r" + verticalMove(atRow, row) + horizontalMove(1, col);
        if (viaReturn.size() < best.size()) best = viaReturn;
        if (atCol > 0) {
            std::string relative = verticalMove(atRow, row) + horizontalMove(atCol, col);
            if (relative.size() < best.size()) best = relative;
        }
    }
    out += best;
    atRow = row;
    atCol = col;
}

// Skipping a short run of cells is often cheaper by writing them again, which is only
// right while they are in the colours in force. Every cell left of the one being drawn
// already shows what the new frame holds, so that is what is written again.
bool AnsiEncoder::rewriteGap(std::string& out, int row, int col) {
    if (col - shadow_.cursorCol > kMaxRewrite || !shadow_.colorsKnown || !target_) return false;
    std::string text;
    for (int c = shadow_.cursorCol; c < col; ++c) {
        const TermCell& cell = target_->at(row, c);
        if (!(cell.bg == shadow_.bg) || (!isBlank(cell) && !(cell.fg == shadow_.fg))) return false;
        appendUtf8(text, cell.ch);
    }
    if (text.size() > horizontalMove(shadow_.cursorCol, col).size()) return false;
    out += text;
    shadow_.cursorCol = col;
    return true;
}

void AnsiEncoder::writeCell(std::string& out, const TermCell& cell, int cols) {
    setColors(out, cell);
    appendUtf8(out, cell.ch);
    // Without autowrap the cursor stays on the last column; not every terminal agrees on
    // exactly where, so the next move there is absolute.
    shadow_.cursorCol = shadow_.cursorCol >= cols ? 0 : shadow_.cursorCol + 1;
}

// A blank keeps whatever foreground is in force: nobody can see it.
void AnsiEncoder::setColors(std::string& out, const TermCell& cell) {
    bool fgChanged = !shadow_.colorsKnown || (!isBlank(cell) && !(cell.fg == shadow_.fg));
    bool bgChanged = !shadow_.colorsKnown || !(cell.bg == shadow_.bg);
    if (!fgChanged && !bgChanged) return;
    out += "\x1b[";
    if (fgChanged) appendColor(out, cell.fg, true);
    if (fgChanged && bgChanged) out += ';';
    if (bgChanged) appendColor(out, cell.bg, false);
    out += 'm';
    if (fgChanged) shadow_.fg = cell.fg;
    shadow_.bg = cell.bg;
    shadow_.colorsKnown = true;
}

void AnsiEncoder::placeCursor(std::string& out, const TermFrame& frame) {
    if (!frame.cursorVisible) {
        if (shadow_.cursor != TerminalShadow::Cursor::Hidden) out += "\x1b[?25l";
        shadow_.cursor = TerminalShadow::Cursor::Hidden;
        return;
    }
    int row = std::clamp(frame.cursorRow, 1, std::max(frame.rows, 1));
    int col = std::clamp(frame.cursorCol, 1, std::max(frame.cols, 1));
    moveTo(out, row, col);
    if (shadow_.cursor != TerminalShadow::Cursor::Shown) out += "\x1b[?25h";
    shadow_.cursor = TerminalShadow::Cursor::Shown;
}

}  // namespace trevant
