#!/usr/bin/env python3
"""Time a whole design whose resistor series file is huge.

    bench/series_scan.py [--binary build/trevant] [--runs N] [--megabytes M ...]

For each size it lays out a drive C: (the build's series files, with 1RESARY.DAT replaced
by that many megabytes of ascending values from 1 ohm to 10 megohms, so every search runs
through most of the file), runs one 12 V / 5 A / 1 % design headless from the menu to the
results screen and out, and prints the median wall time over N runs beside the time of
the same design with the shipped files. A file over the reader's cap is refused: its
figure is the time to say so.
"""
import argparse
import shutil
import statistics
import struct
import subprocess
import tempfile
import time
from pathlib import Path

KEYS = b"\r1\r12\r5\r1\r\r3\r"


def write_series(path: Path, megabytes: float) -> None:
    count = int(megabytes * 1_000_000) // 8
    step = 7.0 / max(count - 1, 1)  # seven decades, evenly on a log scale
    with open(path, "wb") as out:
        chunk = []
        for i in range(count):
            chunk.append(10.0 ** (i * step))
            if len(chunk) == 65536:
                out.write(struct.pack(f"<{len(chunk)}d", *chunk))
                chunk = []
        out.write(struct.pack(f"<{len(chunk)}d", *chunk))


def run_design(binary: str, drive: Path) -> tuple[float, int, str]:
    start = time.perf_counter()
    done = subprocess.run([binary, "--headless", "--drive-c", str(drive)], input=KEYS,
                          capture_output=True)
    return time.perf_counter() - start, done.returncode, done.stderr.decode(errors="replace")


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/trevant")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--megabytes", type=float, nargs="*", default=[16, 256])
    args = parser.parse_args()
    shipped = Path(args.binary).resolve().parent / "drive-c"
    with tempfile.TemporaryDirectory() as work:
        cases = [("shipped files", shipped)]
        for mb in args.megabytes:
            drive = Path(work) / f"drive-{mb:g}"
            shutil.copytree(shipped, drive)
            write_series(drive / "MERIDALE" / "1RESARY.DAT", mb)
            cases.append((f"1RESARY.DAT of {mb:g} MB", drive))
        for label, drive in cases:
            times = []
            for _ in range(args.runs):
                seconds, status, err = run_design(args.binary, drive)
                times.append(seconds)
            outcome = "design shown" if status == 0 else f"status {status}: {err.strip()}"
            print(f"{label:28} median {statistics.median(times):.3f} s  ({outcome})")


if __name__ == "__main__":
    main()
