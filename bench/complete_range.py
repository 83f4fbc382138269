#!/usr/bin/env python3
"""The verdicts of the drawn and the complete circuit over the whole range.

    bench/complete_range.py [--binary build/trevant] [--amps 0.1,1,2,5,10,15]

For each current it sweeps every voltage (5 to 19 V) and tolerance (1, 5, 10 %) of both
polarities (positive only above 10 A, the negative ceiling), once with --circuit drawn and
once with --circuit complete, and prints a Markdown table of the share of designs whose
review says OK, WARNING or UNSAFE. For the complete circuit it also names what its
warnings ask for (a heatsink, a lowest input) and checks that they ask for nothing else.
"""
import argparse
import collections
import json
import subprocess

BUILDER = {"heatsink of at most", "lowest input"}


def sweep(binary, amps, circuit, polarity):
    out = subprocess.run(
        [binary, "sweep", "--amps", str(amps), "--circuit", circuit, "--polarity", polarity,
         "--format", "json"], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def verdicts(binary, amps, circuit):
    designs = []
    for polarity in ("positive", "negative"):
        if polarity == "negative" and amps > 10:
            continue
        designs += sweep(binary, amps, circuit, polarity)
    counts = collections.Counter(d["review"]["verdict"] for d in designs)
    asks = collections.Counter()
    for d in designs:
        for f in d["review"]["findings"]:
            if f["status"] != "ok":
                asks[(f["fix"] or {}).get("what", f["key"])] += 1
    return len(designs), counts, asks


def share(count, total):
    return f"{count} ({100 * count / total:.0f} %)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/trevant")
    parser.add_argument("--amps", default="0.1,1,2,5,10,15")
    args = parser.parse_args()
    print("| load | designs | drawn OK | drawn warning | drawn unsafe "
          "| complete OK | complete warning | complete unsafe | complete's warnings ask for |")
    print("|---|---|---|---|---|---|---|---|---|")
    stray = False
    for amps in (float(a) for a in args.amps.split(",")):
        total, drawn, _ = verdicts(args.binary, amps, "drawn")
        _, complete, asks = verdicts(args.binary, amps, "complete")
        stray = stray or any(what not in BUILDER for what in asks)
        wants = ", ".join(f"{what} ×{n}" for what, n in sorted(asks.items()))
        row = [f"{amps:g} A", str(total)]
        row += [share(drawn[v], total) for v in ("ok", "warning", "unsafe")]
        row += [share(complete[v], total) for v in ("ok", "warning", "unsafe")]
        print("| " + " | ".join(row + [wants]) + " |")
    if stray:
        print("\nA complete design's warning asks for more than a heatsink or a lowest input.")
        raise SystemExit(1)


if __name__ == "__main__":
    main()
