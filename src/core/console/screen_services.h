#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/frontend.h"
#include "console/screen.h"

namespace trevant {

class LineEditor;
struct LineLayout;
struct CellPos;

// What the program is about to wait for; snapshots are taken at each such moment.
enum class WaitKind { Line, Key };

// The PC console every screen drives: text cells, graphics pixels, cursor, colours, the
// line editor and the number parse. Deterministic and free of I/O: keys come from the
// Frontend, and everything it shows is in screen().
class ScreenServices {
public:
    explicit ScreenServices(Frontend& frontend);

    const Screen& screen() const { return screen_; }

    // Called with the screen as it stands each time the program starts to wait for
    // input (a line read or a wait for any key), before the front end is asked for keys.
    void setWaitObserver(std::function<void(const Screen&, WaitKind)> observer) {
        waitObserver_ = std::move(observer);
    }

    // --- text services (rows and columns count from 1) ---
    void setScreenMode(ScreenMode mode);
    void clearScreen();
    void setColors(int fg, int bg);
    void setColors(int fg);  // foreground alone keeps the background
    void moveCursor(int row, int col);
    void printText(std::string_view text);       // code-page-437 bytes
    void printLine(std::string_view text = {});  // printText, then a line end
    static std::string repeatChar(int count, std::uint8_t code);
    // Shows the prompt (no question mark), reads an edited line, ends the line and
    // returns the item (leading blanks dropped, quotes, "Redo from start").
    std::string readLine(std::string_view prompt);
    // Waits for any key; Break and the end of input end the program as in readLine.
    void waitForKey();
    void beep();
    static double parseNumber(std::string_view text);

    // The stop on an error the program cannot go on from: the message on the screen as it
    // stands, "Hit any key to return to system", a wait for a key, then ProgramExit with
    // status 1 and the message.
    [[noreturn]] void stopWithError(const std::string& message);

    // --- graphics services (pixel coordinates, foreground colour in force) ---
    void pset(int x, int y);  // also sets the pen position
    void line(int x1, int y1, int x2, int y2);
    void box(int x1, int y1, int x2, int y2);  // outline only
    void circle(int cx, int cy, int radius);   // outline only
    void floodFill(int x, int y, int paint, int border);
    void draw(std::string_view penMoves);  // one pen-move string, e.g. "D20"

private:
    void lineEnd();
    void scrollTextArea();
    void putChar(std::uint8_t ch);
    void drawGlyph(int row, int col, std::uint8_t ch, int fg);  // graphics-mode cell
    Key awaitKey(WaitKind kind);
    // Cells (screen_services.cpp); keys, line reading and the stops on Break and errors
    // (screen_services_input.cpp).
    void putCell(int row, int col, std::uint8_t ch);
    Cell blankCell() const;
    void blankRow(int row);
    Key nextKey();
    std::string readEditedLine();
    void redrawLine(const LineEditor& editor, LineLayout& layout, std::size_t from, std::size_t to);
    CellPos layoutCell(LineLayout& layout, std::size_t offset);
    void placeCursor(CellPos pos);
    void freshLine();
    [[noreturn]] void breakOut();

    Frontend& frontend_;
    Screen screen_;
    std::function<void(const Screen&, WaitKind)> waitObserver_;
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace trevant
