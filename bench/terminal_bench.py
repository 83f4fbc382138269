#!/usr/bin/env python3
"""Measures the terminal front end against `dialog --inputbox` as a yardstick.

Both programs run in turn, each in its own 80x25 pseudo-terminal with the same
environment, and for each the script reports:

  first screen ms      from the start to the last byte of the first screen
  first screen bytes   bytes written up to then
  bytes / char         bytes written for one typed character (echo), averaged
  bytes / backspace    bytes written for one Backspace, averaged
  cpu ms / idle s      CPU time used per second of waiting for a key
  wakeups / idle s     context switches per second of waiting (0 = truly asleep)
  peak RSS KiB         peak resident memory (VmHWM)

Every figure is the median over --runs runs. Usage:

  bench/terminal_bench.py [--binary build/trevant] [--drive-c build/drive-c] [--runs 5]
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import termios
import time

ROWS, COLS = 25, 80
IDLE_SECONDS = 3.0
KEYSTROKES = 20


def ensure_dialog():
    if shutil.which("dialog"):
        return
    print("dialog is missing; installing it with apt-get", file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends", "dialog"],
                   check=True, env=env)


class PtyChild:
    """A program on the slave side of a fresh pseudo-terminal of ROWS x COLS."""

    def __init__(self, argv):
        env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("COLORTERM", None)
        self.start = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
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

    def cpu_ns(self):
        try:
            with open(f"/proc/{self.pid}/schedstat") as f:
                return int(f.read().split()[0])
        except OSError:
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ticks = int(fields[11]) + int(fields[12])
            return ticks * 1_000_000_000 // os.sysconf("SC_CLK_TCK")

    def status_field(self, name):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
        return 0

    def switches(self):
        return (self.status_field("voluntary_ctxt_switches") +
                self.status_field("nonvoluntary_ctxt_switches"))

    def finish(self, keys):
        self.type(keys)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            self.read_until_quiet(0.1, 0.5)
            pid, _ = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                break
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def measure(argv, marker, end_keys):
    child = PtyChild(argv)
    first, last = child.read_until_quiet(0.5)
    if marker not in first or last is None:
        child.finish(end_keys)
        raise RuntimeError(f"{argv[0]}: the first screen did not show {marker!r}")
    figures = {"first screen ms": (last - child.start) * 1000, "first screen bytes": len(first)}

    for name, key in (("bytes / char", b"a"), ("bytes / backspace", b"\x7f")):
        total = 0
        for _ in range(KEYSTROKES):
            child.type(key)
            total += len(child.read_until_quiet(0.15)[0])
        figures[name] = total / KEYSTROKES

    cpu, switches = child.cpu_ns(), child.switches()
    time.sleep(IDLE_SECONDS)
    figures["cpu ms / idle s"] = (child.cpu_ns() - cpu) / 1e6 / IDLE_SECONDS
    figures["wakeups / idle s"] = (child.switches() - switches) / IDLE_SECONDS
    figures["peak RSS KiB"] = child.status_field("VmHWM")
    child.finish(end_keys)
    return figures


def median_figures(runs):
    return {name: statistics.median(run[name] for run in runs) for name in runs[0]}


def ratio(ours, theirs):
    if theirs == 0:
        return "=" if ours == 0 else "inf"
    return f"{ours / theirs:.2f}"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(root, "build", "trevant"))
    parser.add_argument("--drive-c", default=None, help="default: drive-c beside the binary")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    drive_c = args.drive_c or os.path.join(os.path.dirname(args.binary), "drive-c")
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no program at {args.binary}: build it first (scripts/run.sh or cmake)")
    ensure_dialog()

    programs = {
        "trevant": ([args.binary, "--terminal", "--drive-c", drive_c],
                    b"Press <ENTER> to continue.", b"\r3\r"),
        "dialog": (["dialog", "--inputbox", "Output voltage (5 to 19 V)", "10", "50"],
                   b"Output voltage", b"\r"),
    }
    results = {}
    for name, (argv, marker, end_keys) in programs.items():
        results[name] = median_figures([measure(argv, marker, end_keys) for _ in range(args.runs)])

    ours, theirs = results["trevant"], results["dialog"]
    print(f"| figure (median of {args.runs}) | trevant | dialog | ratio |")
    print("|---|---:|---:|---:|")
    for figure in ours:
        print(f"| {figure} | {ours[figure]:.1f} | {theirs[figure]:.1f} | "
              f"{ratio(ours[figure], theirs[figure])} |")


if __name__ == "__main__":
    main()
