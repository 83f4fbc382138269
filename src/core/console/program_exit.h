#pragma once

#include <string>

namespace trevant {

// Thrown to end the program from deep inside a screen: the main entry catches it,
// restores the platform and exits with `status`. `message` (if any) goes to stderr.
struct ProgramExit {
    int status = 0;
    std::string message;
};

namespace exitstatus {
inline constexpr int kNormal = 0;
inline constexpr int kErrorStop = 1;
inline constexpr int kUsage = 2;
inline constexpr int kInputEnded = 3;
inline constexpr int kBreak = 130;
// Signals that end a run in the terminal: 128 plus the signal's number, as a shell reports
// a program killed by it, though the program ends by itself with the terminal restored.
inline constexpr int kHungUp = 129;      // SIGHUP, or the terminal closed under the program
inline constexpr int kQuit = 131;        // SIGQUIT
inline constexpr int kTerminated = 143;  // SIGTERM
}  // namespace exitstatus

}  // namespace trevant
