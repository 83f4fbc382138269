#pragma once

#include <vector>

namespace trevant::signalpipe {

// The program's one way of hearing a signal, for the terminal front end and for the
// children it waits for (ngspice): a handler notes the signal as one byte in a pipe, and
// ordinary code polls the pipe's read end beside whatever else it waits for (the
// terminal's bytes, a child's pidfd) and takes the bytes. Nothing else is done in a
// handler, but for the terminal's last resort (terminal_session.cpp): a signal that ends
// the program while no key is awaited puts the terminal back there and then.
//
// The pipe is made once per process and never closed, so that a late signal can never
// write into a descriptor reused since; both ends are non-blocking and close on exec.

// Makes the pipe if it is not made yet; throws std::runtime_error when it cannot be.
void open();

// The end to poll for reading; -1 before open().
int readEnd();

// Notes `byte`; async-signal-safe (one write(2), errno kept), for a handler to call.
void note(unsigned char byte) noexcept;

// Every byte noted and not yet taken, in the order noted.
std::vector<unsigned char> take();

}  // namespace trevant::signalpipe
