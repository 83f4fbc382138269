"""The pseudo-terminal the terminal benchmarks run their programs in."""

import argparse
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time


def program_arguments(doc):
    """The benchmark's command line (--binary, --drive-c, --runs): the project's folder, the
    arguments, and the drive C: folder to give the program."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(root, "build", "trevant"))
    parser.add_argument("--drive-c", default=None, help="default: drive-c beside the binary")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    drive_c = args.drive_c or os.path.join(os.path.dirname(args.binary), "drive-c")
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no program at {args.binary}: build it first (scripts/run.sh or cmake)")
    return root, args, drive_c


class PtyChild:
    """A program on the slave side of a fresh pseudo-terminal of `rows` x `cols`."""

    def __init__(self, argv, rows, cols):
        env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("COLORTERM", None)
        self.start = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
            try:
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)

    def read_until_quiet(self, quiet=0.3, limit=10.0):
        """Everything written until nothing more comes for `quiet` seconds, and the time
        of its last byte."""
        data, last = b"", None
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
            last = time.monotonic()
        return data, last

    def type(self, data):
        os.write(self.fd, data)

    def paste(self, data):
        """Types all of `data` at once, reading the answer meanwhile so that neither side
        waits for the other; returns the time from the start to the answer's last byte."""
        start, last = time.monotonic(), None
        os.set_blocking(self.fd, False)
        try:
            while data:
                readable, writable, _ = select.select([self.fd], [self.fd], [], 5)
                if readable:
                    os.read(self.fd, 65536)
                    last = time.monotonic()
                if writable:
                    try:
                        data = data[os.write(self.fd, data[:4096]):]
                    except BlockingIOError:
                        pass
        finally:
            os.set_blocking(self.fd, True)
        last = self.read_until_quiet(0.5)[1] or last or time.monotonic()
        return last - start

    def tasks(self):
        """The /proc folders of every thread of the program."""
        base = f"/proc/{self.pid}/task"
        return [os.path.join(base, tid) for tid in os.listdir(base)]

    def cpu_ns(self):
        total = 0
        for task in self.tasks():
            try:
                with open(os.path.join(task, "schedstat")) as f:
                    total += int(f.read().split()[0])
            except OSError:
                with open(os.path.join(task, "stat")) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                ticks = int(fields[11]) + int(fields[12])
                total += ticks * 1_000_000_000 // os.sysconf("SC_CLK_TCK")
        return total

    def status_field(self, name, folder=None):
        with open(os.path.join(folder or f"/proc/{self.pid}", "status")) as f:
            for line in f:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
        return 0

    def switches(self):
        return sum(self.status_field("voluntary_ctxt_switches", task) +
                   self.status_field("nonvoluntary_ctxt_switches", task)
                   for task in self.tasks())

    def finish(self, keys):
        """Types `keys`, which should end the program, and returns its exit status."""
        self.type(keys)
        deadline = time.monotonic() + 5
        status = None
        while time.monotonic() < deadline:
            self.read_until_quiet(0.1, 0.5)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                break
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            status = None
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status) if status is not None else None
