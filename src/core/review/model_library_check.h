#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trevant {

// Whether the simulation models' text holds only what a models library may: comment lines
// ("*"), .model cards, .subckt ... .ends blocks (with the element lines and .param cards
// of a subcircuit), element lines, continuation lines ("+") and blank lines. Anything else
// (a .control block, a shell command, an .include of another file) would be run by the
// simulator or copied into a netlist, so it is refused: the message names the file
// (`shownName`) and the line, "FILE:LINE: ...". Nothing when the text is sound.
std::optional<std::string> modelLibraryRefusal(std::string_view text, std::string_view shownName);

}  // namespace trevant
