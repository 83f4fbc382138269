#include "frontends/headless/headless.h"

#include <unistd.h>

#include <cerrno>

namespace trevant {

HeadlessFrontend::HeadlessFrontend(int fd) : fd_(fd) {}

Key HeadlessFrontend::nextKey() {
    for (;;) {
        if (std::optional<Key> key = decoder_.next()) return *key;
        if (ended_) return Key::of(KeyType::EndOfInput);
        if (!readMore()) {
            ended_ = true;
            decoder_.flush();
        }
    }
}

// Feeds what one read(2) returns; false once the input has ended (or cannot be read).
bool HeadlessFrontend::readMore() {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

std::unique_ptr<Frontend> createHeadlessFrontend() {
    return std::make_unique<HeadlessFrontend>(STDIN_FILENO);
}

}  // namespace trevant
