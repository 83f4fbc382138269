#pragma once

#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

namespace trevant {

// A signal as the terminal front end sees it: signal handlers only note it in a pipe, and
// the front end acts on it in its own time, in ordinary code.
enum class TerminalSignal : char {
    Interrupt = 'I',  // SIGINT: taken as Ctrl+Break
    Terminate = 'T',  // SIGTERM
    Quit = 'Q',       // SIGQUIT (only kill sends it: Ctrl+\ is a key in raw mode)
    HangUp = 'H',     // SIGHUP: the terminal is gone
    Resize = 'W',     // SIGWINCH
    Continue = 'C',   // SIGCONT: resumed after a stop, the terminal may have been reset
    Stop = 'Z',       // SIGTSTP: asked to stop
};

// The signals taken at once, with the stops and continues among them merged into the last
// of them: a stop that a later continue has already answered is not acted on (each would
// otherwise take its own `fg`), and several stops in a row stop the program once. The
// rest keep their order.
std::vector<TerminalSignal> mergedJobControl(const std::vector<TerminalSignal>& taken);

// The controlling terminal in raw mode on the alternate screen, and the way back. The
// terminal is restored by restore(), by the destructor, and as a last resort when the
// process exits or dies of an uncaught exception, so it is never left in raw mode.
class TerminalSession {
public:
    // Throws std::runtime_error when either descriptor is no terminal.
    TerminalSession(int inFd, int outFd);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Puts the terminal back as it was found; idempotent, and harmless on a terminal
    // that has gone away.
    void restore();
    // Restores the terminal, stops the process as job control asked, and takes the
    // terminal again once the process is continued.
    void suspend();
    // Raw mode and the alternate screen again (after a stop, whoever reset the terminal).
    void reenter();

    int inputFd() const { return in_; }
    // Readable while a signal waits to be taken.
    int signalFd() const;
    std::vector<TerminalSignal> takeSignals();

    // Writes all of `bytes` in one go as far as the terminal lets it; false (and nothing
    // more is ever written) once the terminal has gone away.
    bool write(std::string_view bytes);

    // Bytes written first whenever the terminal is put back, on every way out: what the
    // program left on the alternate screen that leaving it does not take away.
    void setLeaveFirst(std::string bytes);

    // Says whether the program now waits for a key. Meanwhile SIGINT, SIGTERM, SIGQUIT
    // and SIGHUP are noted for takeSignals(); at any other moment they restore the terminal
    // and end the process at once, with 130, 143, 131 or 129.
    void awaitKeys(bool awaiting);

    struct Size {
        int rows = 0;
        int cols = 0;
        int width = 0;  // in pixels, where the terminal tells; else 0
        int height = 0;
    };
    // The terminal's size; 0 x 0 when it cannot be told.
    Size size() const;

private:
    void enterRawMode();
    void prepareRestore();
    void installHandlers();
    void removeHandlers();

    std::string leaveFirst_;
    int in_;
    int out_;
    termios saved_{};
    bool active_ = false;
    bool broken_ = false;
    bool handlersInstalled_ = false;
};

}  // namespace trevant
