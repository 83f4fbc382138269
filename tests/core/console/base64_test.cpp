#include "console/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace trevant {
namespace {

TEST(Base64, KnownVectors) {
    // RFC 4648, section 10, and bytes above 127.
    const struct {
        std::string in, out;
    } table[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\x89PNG\xff", "iVBOR/8="}};
    for (const auto& row : table) EXPECT_EQ(base64(row.in), row.out) << row.in;
    // Bytes as a picture encoder holds them, using the alphabet's last two digits.
    EXPECT_EQ(base64(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8=");
}

}  // namespace
}  // namespace trevant
