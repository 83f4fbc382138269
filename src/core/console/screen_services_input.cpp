// The console's input side: waits for keys, the edited line read and the two stops
// (Ctrl+Break and an error) that end the program from a wait.
#include <algorithm>

#include "console/input_item.h"
#include "console/line_editor.h"
#include "console/line_end.h"
#include "console/line_layout.h"
#include "console/program_exit.h"
#include "console/screen_services.h"

namespace trevant {
namespace {

constexpr const char* kHitAnyKey = "Hit any key to return to system";

ProgramExit inputEnded() {
    return ProgramExit{exitstatus::kInputEnded, "input ended while a key was awaited"};
}

}  // namespace

Key ScreenServices::awaitKey(WaitKind kind) {
    if (waitObserver_) waitObserver_(screen_, kind);
    return nextKey();
}

// Presenting before every key lets a front end show each echo as it is typed.
Key ScreenServices::nextKey() {
    frontend_.present(screen_);
    return frontend_.nextKey();
}

void ScreenServices::waitForKey() {
    const Key key = awaitKey(WaitKind::Key);
    if (key.type == KeyType::Break) breakOut();
    if (key.type == KeyType::EndOfInput) throw inputEnded();
}

std::string ScreenServices::readLine(std::string_view prompt) {
    for (;;) {
        printText(prompt);
        if (auto item = inputItem(readEditedLine())) return *item;
        lineEnd();
        printLine("Redo from start");
    }
}

std::string ScreenServices::readEditedLine() {
    LineEditor editor;
    LineLayout layout{{screen_.cursorRow, screen_.cursorCol}, {}};
    screen_.cursorVisible = true;
    for (Key key = awaitKey(WaitKind::Line);; key = nextKey()) {
        const std::size_t length = editor.text().size();
        if (key.type == KeyType::Break || key.type == KeyType::EndOfInput) {
            placeCursor(layout.end(length));
            screen_.cursorVisible = false;
            if (key.type == KeyType::EndOfInput) throw inputEnded();
            lineEnd();
            breakOut();
        }
        const LineEditor::Result result = editor.apply(key);
        if (result.outcome == LineEditor::Outcome::Finished) break;
        if (result.outcome == LineEditor::Outcome::Refused) beep();
        if (result.outcome == LineEditor::Outcome::Edited) {
            redrawLine(editor, layout, result.from, std::max(result.oldLength, length));
        }
        placeCursor(layout.slot(editor.cursor()));
    }
    const std::size_t length = editor.text().size();
    placeCursor(layout.end(length));
    screen_.cursorVisible = false;
    lineEnd();
    return editor.text();
}

// Offsets from..to-1: the line's characters where it has them, blanks past its end.
void ScreenServices::redrawLine(const LineEditor& editor, LineLayout& layout, std::size_t from,
                                std::size_t to) {
    const std::string& text = editor.text();
    for (std::size_t offset = from; offset < std::max(to, text.size()); ++offset) {
        const CellPos pos = layoutCell(layout, offset);
        if (pos.row < 1) continue;  // scrolled off the top
        putCell(pos.row, pos.col,
                offset < text.size() ? static_cast<std::uint8_t>(text[offset]) : std::uint8_t{' '});
    }
}

// Laying out a position past the end of a row wraps as printing does, scrolling the text
// area (and the positions already laid out with it) when the wrap leaves its bottom row.
CellPos ScreenServices::layoutCell(LineLayout& layout, std::size_t offset) {
    while (layout.cells.size() <= offset) {
        const CellPos prev = layout.cells.empty() ? CellPos{layout.start.row, layout.start.col - 1}
                                                  : layout.cells.back();
        if (prev.col < Screen::kCols) {
            layout.cells.push_back({prev.row, prev.col + 1});
            continue;
        }
        const LineEndStep step = lineEndFrom(prev.row, screen_.rows());
        if (step.scrolls) {
            scrollTextArea();
            layout.scrolled(screen_.rows() - 1);
        }
        layout.cells.push_back({step.row, 1});
    }
    return layout.cells[offset];
}

// Column 81 stays as it is: it is the wrap still waiting, as after printing a full row.
void ScreenServices::placeCursor(CellPos pos) {
    screen_.cursorRow = std::clamp(pos.row, 1, screen_.rows());
    screen_.cursorCol = pos.col;
}

void ScreenServices::freshLine() {
    if (screen_.cursorCol != 1) lineEnd();
}

[[noreturn]] void ScreenServices::breakOut() {
    screen_.cursorVisible = false;
    freshLine();
    printLine("*Break*");
    printLine(kHitAnyKey);
    awaitKey(WaitKind::Key);
    throw ProgramExit{exitstatus::kBreak, ""};
}

// Whatever ends the wait, the error is what the program ends with.
void ScreenServices::stopWithError(const std::string& message) {
    screen_.cursorVisible = false;
    freshLine();
    printLine(message);
    printLine(kHitAnyKey);
    awaitKey(WaitKind::Key);
    throw ProgramExit{exitstatus::kErrorStop, message};
}

}  // namespace trevant
