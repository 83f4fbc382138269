#include "platform/input_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace trevant {

namespace {

// Milliseconds to `deadline`, rounded up so that a wake-up never comes early; -1 for none.
int timeoutMs(std::optional<InputReader::Clock::time_point> deadline) {
    if (!deadline) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - InputReader::Clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

}  // namespace

InputReader::Event InputReader::wait(std::optional<Clock::time_point> deadline, int wakeFd) {
    length_ = 0;
    while (!ended_) {
        std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}}};
        int ready = ::poll(fds.data(), wakeFd >= 0 ? 2 : 1, timeoutMs(deadline));
        if (ready < 0) {
            if (errno == EINTR) continue;
            ended_ = true;
            break;
        }
        if (ready == 0) return Event::TimedOut;
        if (wakeFd >= 0 && (fds[1].revents & POLLIN)) return Event::Woken;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            if (readSome()) return Event::Bytes;
        }
    }
    return Event::Ended;
}

// False when nothing was read: the input ended, or the read is to be tried again.
bool InputReader::readSome() {
    ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
        length_ = static_cast<std::size_t>(n);
        return true;
    }
    // End of file, or EIO once a terminal has been closed under the program.
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) ended_ = true;
    return false;
}

}  // namespace trevant
