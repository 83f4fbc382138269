#!/usr/bin/env python3
"""Wall time of the design commands beside /bin/true, in one run.

bench/commands_bench.py [--binary build/trevant] [--runs N]

Each figure is the time from spawning the process to reaping it, its output going to
/dev/null (the picture of --png to a scratch file), and the CPU time (user + system) the
kernel accounts to it. The programs are run in turn, round after round, the order
rotating each round, so the rest of the machine's load weighs on all of them alike; the
median of the N rounds is printed, and the goal each figure has to meet.
"""
import argparse
import os
import statistics
import tempfile
import time


def run_ms(argv, devnull):
    """Wall and CPU milliseconds of one run of argv."""
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status, usage = os.wait4(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(argv)} failed")
    return elapsed, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/trevant")
    parser.add_argument("--runs", type=int, default=101)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    scratch = tempfile.mkdtemp(prefix="trevant-bench-")
    png = os.path.join(scratch, "results.png")
    report = os.path.join(scratch, "report.html")
    design = [binary, "design", "--volts", "12", "--amps", "2", "--tolerance", "5"]
    # name: (command, goal for the wall time as text)
    cases = {
        "/bin/true": (["/bin/true"], ""),
        "design --format json": (design + ["--format", "json"], "<= 2x true"),
        "design (text)": (design, ""),
        "design --png FILE": (design + ["--png", png], "< 10 ms"),
        "sweep (90 designs)": ([binary, "sweep"], "< 20 ms"),
        "design --report FILE": (design + ["--report", report], "<= 20 ms"),
        "design --monte-carlo 10000": (design + ["--monte-carlo", "10000"], "<= 200 ms"),
        "design --report FILE --monte-carlo 10000":
            (design + ["--report", report, "--monte-carlo", "10000"], "<= 200 ms"),
    }
    names = list(cases)
    wall = {name: [] for name in names}
    cpu = {name: [] for name in names}
    devnull = os.open(os.devnull, os.O_WRONLY)
    for name in names:  # once each first, so every file is in the page cache
        run_ms(cases[name][0], devnull)
    for i in range(args.runs):
        for k in range(len(names)):
            name = names[(i + k) % len(names)]
            w, c = run_ms(cases[name][0], devnull)
            wall[name].append(w)
            cpu[name].append(c)
    os.unlink(png)
    os.unlink(report)
    os.rmdir(scratch)
    base = statistics.median(wall["/bin/true"])
    print(f"| command (median of {args.runs}) | wall ms | / true | cpu ms | goal |")
    print("|---|---:|---:|---:|---|")
    for name in names:
        median = statistics.median(wall[name])
        print(f"| {name} | {median:.2f} | {median / base:.2f} | "
              f"{statistics.median(cpu[name]):.2f} | {cases[name][1]} |")


if __name__ == "__main__":
    main()
