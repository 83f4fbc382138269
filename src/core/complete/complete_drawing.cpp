#include "complete/complete_drawing.h"

#include <algorithm>

#include "complete/complete_parts.h"

namespace trevant {

namespace {

constexpr int kColumns = 4, kWidth = 210, kGap = 14, kLine = 16, kHead = 36;

std::string escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else
            out += ch;
    }
    return out;
}

// The pins' names in the order the element lists its nets.
std::vector<std::string> pinNames(const CircuitElement& e) {
    switch (e.kind) {
        case 'Q':
            return {"C", "B", "E"};
        case 'D':
            return {"A", "K"};
        case 'C':
            return {"+", "-"};
        case 'X':
            return {"2 (-)", "3 (+)", "4", "6", "7"};
        case 'K':
            return {"comp", "comp"};
        default:
            return e.nets.size() == 3 ? std::vector<std::string>{"1", "wiper", "3"}
                                      : std::vector<std::string>{"1", "2"};
    }
}

std::string value(const CircuitElement& e) {
    if (!e.model.empty()) return e.model;
    return e.kind == 'R' ? ohmsText(e.value) : faradsText(e.value);
}

std::string text(int x, int y, const std::string& s, const char* extra = "") {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"" + extra + ">" +
           escaped(s) + "</text>";
}

int boxHeight(const CircuitElement& e) {
    return kHead + kLine * int(e.nets.size()) + 6;
}

std::string box(const CircuitElement& e, int x, int y) {
    std::string out = "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                      "\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
                      std::to_string(boxHeight(e)) + "\" fill=\"none\" stroke=\"black\"/>";
    out += text(x + 8, y + 16, e.reference, " font-weight=\"bold\"");
    out += text(x + 8, y + 31, value(e));
    const std::vector<std::string> names = pinNames(e);
    for (std::size_t i = 0; i < e.nets.size() && i < names.size(); ++i) {
        const int py = y + kHead + kLine * int(i) + 10;
        out += text(x + 16, py, names[i]);
        out += "<line x1=\"" + std::to_string(x + 64) + "\" y1=\"" + std::to_string(py - 4) +
               "\" x2=\"" + std::to_string(x + 100) + "\" y2=\"" + std::to_string(py - 4) +
               "\" stroke=\"black\"/>";
        out += text(x + 106, py, e.nets[i], " font-style=\"italic\"");
    }
    return out;
}

}  // namespace

std::string netLabelDrawing(const std::vector<CircuitElement>& elements) {
    std::string body;
    int y = 0, rowHeight = 0, column = 0;
    for (const CircuitElement& e : elements) {
        body += box(e, column * (kWidth + kGap), y);
        rowHeight = std::max(rowHeight, boxHeight(e));
        if (++column == kColumns) {
            column = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
    }
    const int height = y + rowHeight + 2;
    const int width = kColumns * (kWidth + kGap);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-1 -1 " + std::to_string(width) +
           " " + std::to_string(height) + "\" width=\"100%\" font-family=\"sans-serif\" " +
           "font-size=\"12\" style=\"background:white\">" + body + "</svg>";
}

}  // namespace trevant
