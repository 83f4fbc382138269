#!/usr/bin/env python3
"""Measures what the terminal front end writes for the results screen, per graphics mode.

The program runs in an 80x31 pseudo-terminal (TERM=xterm, C.UTF-8, no COLORTERM) with
--graphics cells, sixel and kitty in turn, is taken through one whole design (Enter, 1,
12 V, 5 A, 5 %) to the results screen, and the script reports for each mode:

  results bytes        everything written for the results screen: from the Enter that
                       ends the parameter screen until nothing more comes
  picture bytes        of these, the picture itself (the sixel image, or all the kitty
                       commands that carry it); 0 for cells
  payload bytes        kitty only: the PNG the commands carry, base64 decoded
  results ms           from that Enter to the last byte written (computation, drawing,
                       encoding and the pseudo-terminal's delivery)
  bytes / key          written for one character typed at the results prompt, which
                       changes the picture (its echo), averaged over 5
  leaving bytes        written for the Enter that goes back to the main menu

Every figure is the median over --runs runs. Usage:

  bench/terminal_pictures.py [--binary build/trevant] [--drive-c build/drive-c] [--runs 5]
"""

import base64
import re
import statistics
import time

from pty_child import PtyChild, program_arguments

ROWS, COLS = 31, 80
MODES = ("cells", "sixel", "kitty")
KEYSTROKES = 5


def picture_bytes(data):
    """The picture in what was written, and the kitty payload it carries."""
    sixel = re.search(rb"\x1bP[0-9;]*q.*?\x1b\\", data, re.S)
    if sixel:
        return len(sixel.group(0)), 0
    commands = list(re.finditer(rb"\x1b_G([^;\x1b]*);?([^\x1b]*)\x1b\\", data))
    image = [c for c in commands if not c.group(1).startswith(b"a=d")]
    if image:
        payload = b"".join(c.group(2) for c in image)
        return sum(len(c.group(0)) for c in image), len(base64.b64decode(payload))
    return 0, 0


def measure(argv):
    child = PtyChild(argv, ROWS, COLS)
    child.read_until_quiet(0.3)
    child.type(b"\r1\r12\r5\r5")
    child.read_until_quiet(0.3)
    start = time.monotonic()
    child.type(b"\r")
    results, last = child.read_until_quiet(0.5)
    if b"MAIN MENU." not in results and b"\x1bP" not in results and b"\x1b_G" not in results:
        child.finish(b"\r3\r")
        raise RuntimeError(f"{' '.join(argv)}: no results screen")
    picture, payload = picture_bytes(results)
    figures = {"results bytes": len(results), "picture bytes": picture,
               "payload bytes": payload, "results ms": (last - start) * 1000}
    total = 0
    for _ in range(KEYSTROKES):
        child.type(b"x")
        total += len(child.read_until_quiet(0.2)[0])
    figures["bytes / key"] = total / KEYSTROKES
    child.type(b"\r")
    figures["leaving bytes"] = len(child.read_until_quiet(0.3)[0])
    child.finish(b"3\r")
    return figures


def main():
    _, args, drive_c = program_arguments(__doc__)

    results = {}
    for mode in MODES:
        argv = [args.binary, "--terminal", "--drive-c", drive_c, "--graphics", mode]
        runs = [measure(argv) for _ in range(args.runs)]
        results[mode] = {name: statistics.median(run[name] for run in runs) for name in runs[0]}

    print(f"| figure (median of {args.runs}) | " + " | ".join(MODES) + " |")
    print("|---|" + "---:|" * len(MODES))
    for figure in results[MODES[0]]:
        cells = " | ".join(f"{results[mode][figure]:.0f}" if figure != "results ms"
                           else f"{results[mode][figure]:.1f}" for mode in MODES)
        print(f"| {figure} | {cells} |")


if __name__ == "__main__":
    main()
