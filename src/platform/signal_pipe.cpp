#include "platform/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace trevant::signalpipe {

namespace {

int gPipe[2] = {-1, -1};

}  // namespace

void open() {
    if (gPipe[0] >= 0) return;
    if (::pipe(gPipe) != 0) throw std::runtime_error("cannot create the signal pipe");
    for (int fd : gPipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

int readEnd() {
    return gPipe[0];
}

void note(unsigned char byte) noexcept {
    const int saved = errno;
    [[maybe_unused]] ssize_t n = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

std::vector<unsigned char> take() {
    std::vector<unsigned char> taken;
    if (gPipe[0] < 0) return taken;
    unsigned char buffer[64];
    for (;;) {
        const ssize_t n = ::read(gPipe[0], buffer, sizeof buffer);
        if (n > 0) {
            taken.insert(taken.end(), buffer, buffer + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return taken;
    }
}

}  // namespace trevant::signalpipe
