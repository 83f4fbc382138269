#include "dialogue/computing_values.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console_fixture.h"
#include "console/program_exit.h"
#include "design/drive_c.h"
#include "support/test_file_reader.h"

namespace trevant {
namespace {

class ComputingValues : public testing::ConsoleTest {
protected:
    RegulatorDesign designFor(float outputVoltage) {
        RegulatorDesign d;
        d.menuChoice = "1";
        d.menuChoiceValue = 1;
        d.outputVoltage = outputVoltage;
        d.maxLoadCurrent = 1;
        d.tolerancePercent = 5;
        return d;
    }
    // The screen as the parameter screen leaves it: bright white on blue, text about.
    void asTheParameterScreenLeftIt() {
        console.setColors(15, 1);
        console.moveCursor(3, 3);
        console.printText("left over");
    }

    DriveC shipped{std::filesystem::path(TREVANT_BUILD_DIR) / "drive-c", testing::readTestFile};
};

TEST_F(ComputingValues, ShowsComputingValuesInTheColoursInForce) {
    asTheParameterScreenLeftIt();
    auto d = designFor(12);
    computeOnScreen(d, console, shipped);
    EXPECT_EQ(d.r5Value, 13000);  // and computed
    const Screen& s = screen();
    EXPECT_EQ(row(12), std::string(31, ' ') + "COMPUTING VALUES" + std::string(33, ' '));
    EXPECT_EQ(row(3), std::string(80, ' '));
    EXPECT_EQ(testing::rowAttr(s, 1), [] {
        std::string blue;
        for (int i = 0; i < 80; ++i) blue += "1F";
        return blue;
    }());
    EXPECT_EQ(s.cursorRow, 13);  // printLine ends the line
    EXPECT_EQ(s.cursorCol, 1);
}

TEST_F(ComputingValues, BackToMenuLeavesTheScreenAsItWas) {
    asTheParameterScreenLeftIt();
    auto d = designFor(12);
    d.backToMenu = true;
    const Screen before = screen();
    computeOnScreen(d, console, DriveC("/nonexistent/trevant-drive-c", testing::readTestFile));
    const Screen& after = screen();
    EXPECT_TRUE(after.cells == before.cells);
    EXPECT_EQ(after.cursorRow, before.cursorRow);
    EXPECT_EQ(after.cursorCol, before.cursorCol);
    EXPECT_EQ(d.r1Target, 0);
}

// A series file that fails is the error stop: its message under "COMPUTING VALUES", the
// wait for a key, then status 1 with the message.
TEST_F(ComputingValues, SeriesFileErrorIsTheErrorStop) {
    asTheParameterScreenLeftIt();
    auto d = designFor(12);
    frontend.type("x");
    const ProgramExit e = exitOf([&] {
        computeOnScreen(d, console, DriveC("/nonexistent/trevant-drive-c", testing::readTestFile));
    });
    EXPECT_EQ(e.status, exitstatus::kErrorStop);
    EXPECT_EQ(e.message, "Path not found: C:\\MERIDALE\\5RESARY.DAT");
    EXPECT_EQ(trimmed(12), std::string(31, ' ') + "COMPUTING VALUES");
    EXPECT_EQ(trimmed(13), "Path not found: C:\\MERIDALE\\5RESARY.DAT");
    EXPECT_EQ(trimmed(14), "Hit any key to return to system");
    EXPECT_TRUE(frontend.keys.empty());  // the key was awaited
}

}  // namespace
}  // namespace trevant
