#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace trevant {

// Standard base64 with padding, as a data: URL or a kitty graphics command carries bytes.
std::string base64(std::string_view bytes);
inline std::string base64(std::span<const std::uint8_t> bytes) {
    return base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace trevant
