#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/program_exit.h"
#include "console/screen_services.h"
#include "design/drive_c.h"
#include "dialogue/program.h"
#include "support/scripted_frontend.h"
#include "support/test_file_reader.h"

namespace trevant::testing {

// The console as it stood when the program began to wait for input, as a snapshot would
// record it.
struct Wait {
    WaitKind kind;
    Screen screen;
};

// A scripted run of the dialogue, or of any part of it: keys from a script, the console they
// drive, and the screen at every wait. It stays where it was made: the console's wait
// observer points back into it.
//
//     ScriptedRun run("\r1\r12\r5\r5\r\r3\r");  // title, choice 1, 12 V 5 A 5 %, back, end
//     run.runProgram(drive);                   // run.at(5) is then the results screen
//
//     ScriptedRun part("12\n");                // or one screen, straight on the console
//     enterParameters(design, part.console);
struct ScriptedRun {
    explicit ScriptedRun(std::string_view typed = {}) : frontend(typed) {
        console.setWaitObserver([this](const Screen& s, WaitKind kind) {
            waits.push_back({kind, s});
        });
    }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Runs `part` (called with the console) to its end. A status it returns is kept in
    // `status`; where it ends the program instead (Break, an error stop, the keys running
    // out) its ProgramExit is kept in `exit`. Each run forgets how the one before ended.
    template <typename Part>
    ScriptedRun& run(Part&& part) {
        status.reset();
        exit.reset();
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Part&, ScreenServices&>>) {
                part(console);
            } else {
                status = part(console);
            }
        } catch (const ProgramExit& e) {
            exit = e;
        }
        return *this;
    }

    // Runs `body`, which must end the program; returns how it ended.
    ProgramExit exitOf(const std::function<void()>& body) {
        run([&](ScreenServices&) { body(); });
        if (!exit) ADD_FAILURE() << "the program went on";
        return exit.value_or(ProgramExit{});
    }

    // The whole program from its title screen, the series files read from `driveC`. The
    // default drive holds nothing, so a design stops with "Path not found".
    ScriptedRun& runProgram(const DriveC& driveC = DriveC("/nonexistent", testing::readTestFile)) {
        return run([&](ScreenServices& c) { return trevant::runProgram(c, driveC); });
    }

    // The screen at wait `i`, counted from 0.
    const Screen& at(std::size_t i) const { return waits.at(i).screen; }
    // The screen as it stands now: after the last key, or as the program left it.
    const Screen& screen() const { return console.screen(); }

    ScriptedFrontend frontend;
    ScreenServices console{frontend};
    std::vector<Wait> waits;
    std::optional<int> status;
    std::optional<ProgramExit> exit;
};

}  // namespace trevant::testing
