// Placeholder bodies; the console model replaces them.
#include "console/screen_services.h"

#include "console/program_exit.h"

namespace trevant {

ScreenServices::ScreenServices(Frontend& frontend) : frontend_(frontend) {}
void ScreenServices::setScreenMode(ScreenMode) {}
void ScreenServices::clearScreen() {}
void ScreenServices::setColors(int, int) {}
void ScreenServices::setColors(int) {}
void ScreenServices::moveCursor(int, int) {}
void ScreenServices::printText(std::string_view) {}
void ScreenServices::printLine(std::string_view) {}
std::string ScreenServices::repeatChar(int count, std::uint8_t code) {
    return std::string(count, static_cast<char>(code));
}
std::string ScreenServices::readLine(std::string_view) { return {}; }
void ScreenServices::waitForKey() {}
void ScreenServices::beep() {}
double ScreenServices::parseNumber(std::string_view) { return 0; }
void ScreenServices::stopWithError(const std::string& message) {
    throw ProgramExit{exitstatus::kErrorStop, message};
}
void ScreenServices::lineEnd() {}
void ScreenServices::scrollTextArea() {}
void ScreenServices::putChar(std::uint8_t) {}
Key ScreenServices::awaitKey(WaitKind) { return frontend_.nextKey(); }

}  // namespace trevant
