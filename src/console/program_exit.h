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
}  // namespace exitstatus

}  // namespace trevant
