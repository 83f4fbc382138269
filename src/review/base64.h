#pragma once

#include <string>
#include <string_view>

namespace trevant {

// Standard base64 with padding, as a data: URL carries bytes.
std::string base64(std::string_view bytes);

}  // namespace trevant
