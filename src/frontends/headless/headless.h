#pragma once

#include <memory>

#include "console/frontend.h"
#include "console/key_decoder.h"
#include "platform/input_reader.h"

namespace trevant {

// Shows nothing; its keys are the bytes read from a file descriptor (standard input),
// decoded as a terminal's. When the bytes run out it answers EndOfInput from then on.
class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(int fd) : input_(fd) {}

    void present(const Screen&) override {}
    // Waits for bytes as long as it takes: a script's keys come when they come, so an ESC
    // is a lone Esc only when the input ends after it, never after a pause.
    Key nextKey() override;
    // The console model counts the beeps; there is nothing to sound.
    void bell() override {}

private:
    InputReader input_;
    KeyDecoder decoder_;
};

// The headless front end on standard input.
std::unique_ptr<Frontend> createHeadlessFrontend();

}  // namespace trevant
