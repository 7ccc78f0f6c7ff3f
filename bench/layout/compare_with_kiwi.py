#!/usr/bin/python3
"""Runs the solver benchmarks of ostrel_layout_bench and kiwi_reference.py side by side, round after
round (so both meet the same load on the machine), and prints the median of the rounds for each
and how many times faster the solver is than kiwi.

Usage: /usr/bin/python3 bench/layout/compare_with_kiwi.py BUILD/bench/layout/ostrel_layout_bench
       [--rounds N]
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys

CASES = ["BM_ChainBuild/1000", "BM_GridBuild/30", "BM_ChainResolve/1000", "BM_GridResolve/30"]
UNITS = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9}


def ours(bench):
    output = subprocess.run(
        [bench, "--benchmark_filter=^BM_(Chain|Grid)(Build|Resolve)/", "--benchmark_format=json"],
        check=True, capture_output=True, text=True,
        env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    return {run["name"]: run["real_time"] * UNITS[run["time_unit"]]
            for run in json.loads(output)["benchmarks"]}


def kiwi():
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kiwi_reference.py")
    output = subprocess.run(["/usr/bin/python3", script], check=True, capture_output=True,
                            text=True).stdout
    times = {}
    for line in output.splitlines():
        match = re.match(r"(BM_\S+) ([0-9.]+) (ms|us)$", line)
        if match:
            times[match.group(1)] = float(match.group(2)) * UNITS[match.group(3)]
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench")
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_args()
    rounds = {"ours": [], "kiwi": []}
    for round_ in range(arguments.rounds):
        rounds["ours"].append(ours(arguments.bench))
        rounds["kiwi"].append(kiwi())
        print("round %d of %d done" % (round_ + 1, arguments.rounds), file=sys.stderr)
    print("%-22s %12s %12s %8s" % ("median of %d rounds" % arguments.rounds, "solver", "kiwi",
                                   "ahead"))
    for case in CASES:
        mine = statistics.median(times[case] for times in rounds["ours"])
        theirs = statistics.median(times[case] for times in rounds["kiwi"])
        scale, unit = (1e3, "ms") if "Build" in case else (1e6, "us")
        print("%-22s %9.3f %s %9.3f %s %7.2fx" % (case, mine * scale, unit, theirs * scale, unit,
                                                  theirs / mine))


if __name__ == "__main__":
    main()
