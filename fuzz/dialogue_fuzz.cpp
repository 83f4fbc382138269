// The whole program in-process, driven by one key per input byte against the shipped
// series files: every run ends with a status of its own (the keys run out, Break, or the
// menu's end), never with a crash, a hang or a design the series cannot make, and at each
// wait the cursor lies on the screen.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/program_exit.h"
#include "console/screen_services.h"
#include "design/drive_c.h"
#include "dialogue/program.h"
#include "fuzz_keys.h"
#include "platform/host_file_no_wait.h"

namespace {

using trevant::Key;
using trevant::Screen;

void check(bool ok) {
    if (!ok) std::abort();
}

class BytesFrontend : public trevant::Frontend {
public:
    explicit BytesFrontend(std::string_view bytes) : bytes_(bytes) {}
    void present(const Screen&) override {}
    Key nextKey() override {
        if (at_ == bytes_.size()) return Key::of(trevant::KeyType::EndOfInput);
        return trevant::fuzzing::keyOfByte(static_cast<std::uint8_t>(bytes_[at_++]));
    }
    void bell() override {}

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

void checkAtWait(const Screen& s, trevant::WaitKind) {
    check(s.cursorRow >= 1 && s.cursorRow <= s.rows());
    check(s.cursorCol >= 1 && s.cursorCol <= Screen::kCols);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BytesFrontend frontend(std::string_view(reinterpret_cast<const char*>(data), size));
    trevant::ScreenServices screen(frontend);
    screen.setWaitObserver(checkAtWait);
    const trevant::DriveC driveC(TREVANT_FUZZ_DRIVE_C, trevant::readHostFileNoWait);
    int status = 0;
    try {
        status = trevant::runProgram(screen, driveC);
    } catch (const trevant::ProgramExit& e) {
        status = e.status;
    }
    namespace exitstatus = trevant::exitstatus;
    check(status == exitstatus::kNormal || status == exitstatus::kInputEnded ||
          status == exitstatus::kBreak);
    return 0;
}
