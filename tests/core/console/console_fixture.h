#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_frontend.h"
#include "support/scripted_run.h"

namespace trevant::testing {

// A console driven by scripted keys, with helpers to read its rows back.
class ConsoleTest : public ::testing::Test, public ScriptedRun {
protected:
    std::string row(int r) const { return rowText(screen(), r); }
    // Row `r` with trailing blanks dropped, for short expectations.
    std::string trimmed(int r) const {
        std::string text = row(r);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    void expectCursor(int r, int c) const {
        EXPECT_EQ(screen().cursorRow, r);
        EXPECT_EQ(screen().cursorCol, c);
    }
    // Marks every row of the text area with its number, "row 1" ... "row 24".
    void numberRows(int rows) {
        for (int r = 1; r <= rows; ++r) {
            console.moveCursor(r, 1);
            console.printText("row " + std::to_string(r));
        }
    }
};

}  // namespace trevant::testing
