#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trevant {

// The one item a typed line answers with: leading blanks skipped; a leading double quote
// takes the text up to the next one (or to the end of the line), otherwise the text up to
// the first comma with trailing blanks dropped. Anything but blanks after the item (a
// second item, text after the closing quote) makes the line unacceptable: nullopt, and
// the console asks for it again.
std::optional<std::string> inputItem(std::string_view line);

}  // namespace trevant
