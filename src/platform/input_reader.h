#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace trevant {

// The one read loop of the front ends whose keys come as bytes (the terminal and headless):
// waits for bytes on a file descriptor without spinning, and reads what there is.
class InputReader {
public:
    using Clock = std::chrono::steady_clock;
    enum class Event {
        Bytes,     // bytes() holds what was read
        Ended,     // end of file, or the descriptor is gone (a closed terminal): no more
        TimedOut,  // the deadline passed first
        Woken,     // the wake-up descriptor became readable first
    };

    explicit InputReader(int fd) : fd_(fd) {}

    // Waits until bytes come, the input ends, `deadline` passes (none: no limit) or
    // `wakeFd` (when not -1) becomes readable, whichever is first. Once the input has
    // ended it stays ended.
    Event wait(std::optional<Clock::time_point> deadline, int wakeFd = -1);

    std::string_view bytes() const { return {buffer_, length_}; }
    bool ended() const { return ended_; }
    int fd() const { return fd_; }

private:
    bool readSome();

    int fd_;
    bool ended_ = false;
    char buffer_[4096];
    std::size_t length_ = 0;
};

}  // namespace trevant
