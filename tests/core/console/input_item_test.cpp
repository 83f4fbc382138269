#include "console/input_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace trevant {
namespace {

struct ItemCase {
    const char* line;
    std::optional<std::string> item;  // nullopt: "Redo from start"
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class InputItemTable : public ::testing::TestWithParam<ItemCase> {};

TEST_P(InputItemTable, TakesOneItem) {
    const ItemCase& c = GetParam();
    EXPECT_EQ(inputItem(c.line), c.item) << '"' << c.line << '"';
}

INSTANTIATE_TEST_SUITE_P(Plain, InputItemTable,
                         ::testing::Values(ItemCase{"", ""}, ItemCase{"   ", ""},
                                           ItemCase{"12", "12"}, ItemCase{"  12  ", "12"},
                                           ItemCase{"1 2", "1 2"}, ItemCase{"M", "M"},
                                           ItemCase{"\t1", "\t1"}, ItemCase{"a\"b", "a\"b"}));

INSTANTIATE_TEST_SUITE_P(Quoted, InputItemTable,
                         ::testing::Values(ItemCase{"\"a,b\"", "a,b"},
                                           ItemCase{"  \" x \"  ", " x "}, ItemCase{"\"\"", ""},
                                           ItemCase{"\"open, to the end ", "open, to the end "},
                                           ItemCase{"\"a\"b", std::nullopt},
                                           ItemCase{"\"a\",", std::nullopt},
                                           ItemCase{"\"a\" \"b\"", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(Comma, InputItemTable,
                         ::testing::Values(ItemCase{"1,2", std::nullopt},
                                           ItemCase{",", std::nullopt},
                                           ItemCase{"1,", std::nullopt},
                                           ItemCase{" ,1", std::nullopt}));

}  // namespace
}  // namespace trevant
