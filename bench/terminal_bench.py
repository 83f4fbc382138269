#!/usr/bin/env python3
"""Measures the terminal front end against `dialog --inputbox` as a yardstick.

Both programs run in turn, each in its own 80x25 pseudo-terminal with the same
environment (TERM=xterm, C.UTF-8, no COLORTERM), and for each the script reports:

  first screen ms      from the start to the last byte of the first screen (the first
                       output after which nothing more comes for half a second)
  first screen bytes   bytes written up to then
  first screen cpu ms  CPU time used up to then, from the fork on (the pty set-up before
                       the exec is the same for both); steadier than the wall clock
  bytes / char         bytes written for one character typed into a line field (the
                       echo), averaged over 20
  bytes / backspace    bytes written for one Backspace there, averaged over 20
  cpu ms / idle s      CPU time of all the program's threads per second of waiting for
                       a key
  wakeups / idle s     context switches of all its threads per second of that wait
                       (0 = truly asleep)
  peak RSS KiB         peak resident memory (VmHWM) after the idle wait
  paste 64 KiB ms      64 KiB of digits typed into the field at once (far more than
                       either field takes): from the first byte typed to the last byte
                       written in answer

TREVANT's first screen is its title screen; its line field is the output voltage of the
positive regulator (Enter, 1, Enter from the title). dialog's is an input box that asks
for the same thing, which is its first screen and its line field at once.

Every figure is the median over --runs runs. Usage:

  bench/terminal_bench.py [--binary build/trevant] [--drive-c build/drive-c] [--runs 5]

Runs alternate between the two programs. The machine should be otherwise idle: time to
the first screen is a few milliseconds, of which the pseudo-terminal's own delivery is
most, so a busy machine shows in it at once.
"""

import os
import shutil
import statistics
import subprocess
import sys
import time

from pty_child import PtyChild, program_arguments

ROWS, COLS = 25, 80
IDLE_SECONDS = 3.0
KEYSTROKES = 20


def ensure_dialog(root):
    if shutil.which("dialog"):
        return
    print("dialog is missing; installing the benchmark's packages", file=sys.stderr)
    subprocess.run(["bash", os.path.join(root, "scripts", "deps.sh"), "bench"], check=True)


def measure(program):
    argv, marker, to_field, field_marker, end_keys, end_status = program
    child = PtyChild(argv, ROWS, COLS)
    first, last = child.read_until_quiet(0.5)
    if marker not in first or last is None:
        child.finish(end_keys)
        raise RuntimeError(f"{argv[0]}: the first screen did not show {marker!r}")
    figures = {"first screen ms": (last - child.start) * 1000, "first screen bytes": len(first),
               "first screen cpu ms": child.cpu_ns() / 1e6}
    if to_field:
        child.type(to_field)
        shown = child.read_until_quiet(0.5)[0]
        if field_marker not in shown:
            child.finish(end_keys)
            raise RuntimeError(f"{argv[0]}: the line field did not show {field_marker!r}")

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
    figures["paste 64 KiB ms"] = child.paste(b"7" * 65536) * 1000
    status = child.finish(end_keys)
    if status != end_status:
        raise RuntimeError(f"{argv[0]}: ended with status {status}, not {end_status}")
    return figures


def median_figures(runs):
    return {name: statistics.median(run[name] for run in runs) for name in runs[0]}


def shown(value):
    return f"{value:.0f}" if abs(value) >= 100 else f"{value:.2f}"


def ratio(ours, theirs):
    if theirs == 0:
        return "=" if ours == 0 else "inf"
    return f"{ours / theirs:.2f}"


def main():
    root, args, drive_c = program_arguments(__doc__)
    ensure_dialog(root)

    # argv, first screen marker, keys to the line field and its marker, keys that end the
    # program there (Ctrl+Break and any key; Enter) and the status they end it with.
    programs = {
        "trevant": ([args.binary, "--terminal", "--drive-c", drive_c],
                    b"Press <ENTER> to continue.", b"\r1\r", b"Regulated output voltage",
                    b"\x03x", 130),
        "dialog": (["dialog", "--inputbox", "Output voltage (5 to 19 V)", "10", "50"],
                   b"Output voltage", b"", b"", b"\r", 0),
    }
    # The runs alternate between the programs, each going first in turn, so that whatever
    # else the machine is doing meanwhile weighs on both alike.
    runs = {name: [] for name in programs}
    for run in range(args.runs):
        order = list(programs) if run % 2 == 0 else list(reversed(programs))
        for name in order:
            runs[name].append(measure(programs[name]))
    results = {name: median_figures(figures) for name, figures in runs.items()}

    ours, theirs = results["trevant"], results["dialog"]
    print(f"| figure (median of {args.runs}) | trevant | dialog | ratio |")
    print("|---|---:|---:|---:|")
    for figure in ours:
        print(f"| {figure} | {shown(ours[figure])} | {shown(theirs[figure])} | "
              f"{ratio(ours[figure], theirs[figure])} |")


if __name__ == "__main__":
    main()
