#pragma once

#include <string>

namespace trevant {

// The bar that heads the main menu, the parameter screen and the results screen: the
// product name centred in a full 80-column line (31 blanks before, 32 after).
inline std::string titleBar() {
    const std::string name = "ZELVORA - TREVANT";
    const std::size_t before = (80 - name.size()) / 2;
    return std::string(before, ' ') + name + std::string(80 - before - name.size(), ' ');
}

}  // namespace trevant
