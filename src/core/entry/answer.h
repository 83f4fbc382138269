#pragma once

#include <string_view>

namespace trevant {

// An answer asks for the main menu when its first character is M or m. Only a to z are
// upper-cased, so no other byte of the character set can pass for an M.
bool asksForMainMenu(std::string_view answer);

// A parsed answer as the record stores it: rounded to single precision. A number that
// single precision cannot hold (or no finite number at all) is stored as 0, as an answer
// without a number would be, so no infinity ever reaches the design.
float storedSingle(double parsed);

}  // namespace trevant
