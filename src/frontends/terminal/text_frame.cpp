#include "frontends/terminal/text_frame.h"

#include <algorithm>
#include <vector>

#include "console/cp437.h"

namespace trevant {

TermFrame textFrame(const Screen& screen) {
    TermFrame frame(screen.rows(), Screen::kCols);
    for (int row = 1; row <= frame.rows; ++row) {
        for (int col = 1; col <= frame.cols; ++col) {
            const Cell& cell = screen.cell(row, col);
            frame.at(row, col) = {cp437ToUnicode(cell.ch), TermColor::pc(cell.fg),
                                  TermColor::pc(cell.bg & 7)};
        }
    }
    frame.cursorVisible = screen.cursorVisible;
    frame.cursorRow = screen.cursorRow;
    frame.cursorCol = screen.cursorCol;
    return frame;
}

namespace {

// Words packed greedily into lines of at most `width` characters; a longer word is cut.
std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    for (auto& l : lines) l.resize(std::min<std::size_t>(l.size(), std::max(width, 0)));
    return lines;
}

}  // namespace

TermFrame sizeNoticeFrame(int rows, int cols, int needRows, int needCols) {
    TermFrame frame(std::max(rows, 1), std::max(cols, 1));
    std::string text = "Please enlarge the terminal to " + std::to_string(needCols) + "x" +
                       std::to_string(needRows) + " (now " + std::to_string(cols) + "x" +
                       std::to_string(rows) + ")";
    std::vector<std::string> lines = wrapWords(text, frame.cols);
    int top = std::max(1, (frame.rows - static_cast<int>(lines.size())) / 2 + 1);
    for (int i = 0; i < static_cast<int>(lines.size()) && top + i <= frame.rows; ++i) {
        const std::string& line = lines[i];
        int left = (frame.cols - static_cast<int>(line.size())) / 2 + 1;
        for (int j = 0; j < static_cast<int>(line.size()); ++j) {
            frame.at(top + i, left + j).ch = static_cast<unsigned char>(line[j]);
        }
    }
    return frame;
}

}  // namespace trevant
