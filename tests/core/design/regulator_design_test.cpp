#include "design/regulator_design.h"

#include <gtest/gtest.h>

TEST(RegulatorDesign, ClearResetsEveryField) {
    trevant::RegulatorDesign d;
    d.menuChoice = "1";
    d.backToMenu = true;
    d.r5Value = 12000;
    d.clear();
    EXPECT_TRUE(d.menuChoice.empty());
    EXPECT_FALSE(d.backToMenu);
    EXPECT_EQ(d.r5Value, 0.0f);
}
