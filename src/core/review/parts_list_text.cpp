#include "review/parts_list_text.h"

#include "console/cp437.h"
#include "results/parts_list_items.h"

namespace trevant {

std::string partsListText(const RegulatorDesign& design) {
    std::string out;
    for (const PartsListItem& item : partsListItems(design)) {
        std::string line(item.label);
        line.resize(static_cast<std::size_t>(item.col - kPartsListLabelCol), ' ');
        line += item.value();
        line.erase(line.find_last_not_of(' ') + 1);
        out += cp437ToUtf8(line) + "\n";
    }
    return out;
}

}  // namespace trevant
