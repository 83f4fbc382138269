#pragma once

#include <memory>

#include "console/frontend.h"
#include "console/key_decoder.h"

namespace trevant {

// Shows nothing; its keys are the bytes read from a file descriptor (standard input),
// decoded as a terminal's. When the bytes run out it answers EndOfInput from then on.
class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(int fd);

    void present(const Screen&) override {}
    // Blocks in read(2) until bytes come; a lone ESC at the very end is the Esc key.
    Key nextKey() override;
    // The console model counts the beeps; there is nothing to sound.
    void bell() override {}

private:
    bool readMore();

    int fd_;
    bool ended_ = false;
    KeyDecoder decoder_;
};

// The headless front end on standard input.
std::unique_ptr<Frontend> createHeadlessFrontend();

}  // namespace trevant
