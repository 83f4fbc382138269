#include "review/model_library_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/design_fixture.h"

namespace trevant {
namespace {

TEST(ModelLibraryCheck, TakesModelsAndNothingElse) {
    const struct {
        std::string text;
        std::string refusal;  // empty: taken
    } cases[] = {
        {testing::shippedModels(), ""},
        {"* c\n.MODEL D1N D (IS=1n)\n+ RS=1\n\n  \t\n.Subckt X a b\n.param p=1\nR1 a b {p}\n.ENDS "
         "X\n",
         ""},
        {"Q1 c b e 2N3055\r\n", ""},
        {".control\nshell rm -rf ~\n.endc\n",
         "lib:1: \".control\", which a models library may not hold"},
        {".model A D\n  .include other.lib\n", "lib:2: \".include\""},
        {".param vz=1\n", "lib:1: \".param\""},
        {"+ RS=1\n", "lib:1: a continuation of nothing"},
        {".model A D\n.lib x\n+ y\n", "lib:2: \".lib\""},
        {".ends\n", "lib:1: .ends outside a subcircuit"},
        {".subckt A a\n.subckt B b\n", "lib:2: .subckt inside a subcircuit"},
        {".subckt A a\nR1 a 0 1\n", "lib: a .subckt without its .ends"},
        {"R1 a b 1k \x1b]0;t\x07\n", "lib:1: a control character"},
        {std::string("R1 a\0 b 1k\n", 11), "lib:1: a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> refusal = modelLibraryRefusal(c.text, "lib");
        if (c.refusal.empty()) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_TRUE(refusal->starts_with(c.refusal)) << *refusal;
        }
    }
}

}  // namespace
}  // namespace trevant
