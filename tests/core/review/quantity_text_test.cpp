#include "review/quantity_text.h"

#include <gtest/gtest.h>

namespace trevant {
namespace {

TEST(QuantityText, ThreeFiguresAndTheSmallerUnitBelowOne) {
    const struct {
        Quantity q;
        const char* text;
    } table[] = {
        {{255.94, "W"}, "256 W"},   {{3.5512, "°C/W"}, "3.55 °C/W"},
        {{0.10345, "A"}, "103 mA"}, {{0.0058, "W"}, "5.8 mW"},
        {{0.3, "W"}, "0.3 W"},      {{1234.6, "V"}, "1235 V"},
        {{0, "A"}, "0 A"},          {{20, ""}, "20"},
        {{68.4, "°"}, "68.4°"},     {{-9.25, "°"}, "-9.25°"},
    };
    for (const auto& row : table) EXPECT_EQ(quantityText(row.q), row.text) << row.q.value;
}

// A figure beside its limit never reads the same as the limit unless it is the limit.
TEST(QuantityText, BesideALimitAsManyFiguresAsTellThemApart) {
    const struct {
        Quantity figure, other;
        const char* text;
    } table[] = {
        {{15.06, "A"}, {15, "A"}, "15.1 A"},    {{15.0401, "A"}, {15, "A"}, "15.04 A"},
        {{14.9501, "A"}, {15, "A"}, "14.95 A"}, {{15, "A"}, {15, "A"}, "15 A"},
        {{2.05, "A"}, {15, "A"}, "2.05 A"},     {{0.20031, "A"}, {0.2, "A"}, "200.3 mA"},
        {{15.0000001, "A"}, {15, "A"}, "15 A"},  // six figures at most
    };
    for (const auto& row : table) {
        EXPECT_EQ(quantityTextBeside(row.figure, row.other), row.text) << row.figure.value;
    }
}

}  // namespace
}  // namespace trevant
