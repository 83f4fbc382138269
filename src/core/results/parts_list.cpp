#include "results/parts_list.h"

#include "entry/title_bar.h"
#include "results/parts_list_items.h"

namespace trevant {

namespace {

constexpr int kYellow = 14;

}  // namespace

void showPartsList(const RegulatorDesign& design, ScreenServices& screen) {
    if (design.backToMenu) return;
    screen.setColors(kYellow);
    screen.moveCursor(1, 1);
    screen.printLine(titleBar());

    for (const PartsListItem& item : partsListItems(design)) {
        screen.moveCursor(item.row, kPartsListLabelCol);
        screen.printLine(item.label);
        screen.moveCursor(item.row, item.col);
        for (std::size_t i = 0; i + 1 < item.pieces.size(); ++i) screen.printText(item.pieces[i]);
        screen.printLine(item.pieces.back());
    }

    // Whatever is typed here is only a way back to the menu.
    screen.moveCursor(30, 20);
    screen.readLine(" Press <ENTER> to return to the MAIN MENU. ");
}

}  // namespace trevant
