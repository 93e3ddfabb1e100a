"""Steps per second of a rolling ball, of the scripted game's and the demo's headless replays,
and games per second of the fuzzer, for each build tree given, taken round by round in turn so
that every build sees the same load on the machine; the medians, and each build's cost beside
the first one's.

    /usr/bin/python3 benchmarks/measure_steps.py [--rounds N] [--games N] BUILD...

A BUILD is a build tree configured with -DPELMORA_TESTS=ON. Each records its own demo first
(`src/pelmora --demo --headless --record`), since builds under other rules play it otherwise.
A build whose replay benchmark cannot be given another log shows no figure for the demo.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import tempfile
import time

MEASURES = ("rolling", "scripted", "demo", "fuzz games", "fuzz steps")


def benchmark(build, name, counter, env=None):
    out = subprocess.run([os.path.join(build, "benchmarks/pelmora_benchmarks"), "--benchmark_filter=^%s$" % name,
                          "--benchmark_min_time=1", "--benchmark_format=json"],
                         capture_output=True, text=True, env=env, check=True).stdout
    return json.loads(out)["benchmarks"][0], counter


def rate(result):
    figures, counter = result
    return figures[counter]


def measure_build(build, demo_log, games, scratch):
    figures = {"rolling": rate(benchmark(build, "BM_CourseStepBallRolling", "items_per_second")),
               "scripted": rate(benchmark(build, "BM_HeadlessReplay", "steps/s"))}
    demo, counter = benchmark(build, "BM_HeadlessReplay", "steps/s", dict(os.environ, PELMORA_REPLAY_LOG=demo_log))
    figures["demo"] = demo[counter] if demo.get("label") == demo_log else None
    start = time.perf_counter()
    out = subprocess.run([os.path.join(build, "tools/pelmora_fuzz"), "--games", str(games), "--seed", "1",
                          "--out", scratch], capture_output=True, text=True).stdout
    seconds = time.perf_counter() - start
    figures["fuzz games"] = games / seconds
    figures["fuzz steps"] = int(re.search(r"steps (\d+)", out).group(1)) / seconds
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--games", type=int, default=100, help="fuzzed games per round")
    parser.add_argument("builds", nargs="+")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        demos = []
        for i, build in enumerate(args.builds):
            demos.append(os.path.join(scratch, "demo-%d.log" % i))
            subprocess.run([os.path.join(build, "src/pelmora"), "--demo", "--headless", "--record", demos[-1]],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        taken = [{name: [] for name in MEASURES} for _ in args.builds]
        for _ in range(args.rounds):
            for i, build in enumerate(args.builds):
                for name, value in measure_build(build, demos[i], args.games, scratch).items():
                    if value is not None:
                        taken[i][name].append(value)
    medians = [{m: statistics.median(v) if v else None for m, v in t.items()} for t in taken]
    print("medians of %d rounds; steps in millions a second, fuzzed games a second" % args.rounds)
    print("%-40s %9s %9s %9s %11s %11s" % (("build",) + MEASURES))
    for build, figures in zip(args.builds, medians):
        shown = ["%9.3f" % (figures[m] / 1e6) if figures[m] else "%9s" % "-" for m in MEASURES[:3]]
        shown += ["%11.2f" % figures["fuzz games"], "%11.3f" % (figures["fuzz steps"] / 1e6)]
        print("%-40s %s" % (build[-40:], " ".join(shown)))
    print("cost of a step (a game for the fuzzer) beside %s's" % args.builds[0])
    for build, figures in zip(args.builds[1:], medians[1:]):
        costs = ["%9.2f" % (medians[0][m] / figures[m]) if figures[m] and medians[0][m] else "%9s" % "-"
                 for m in MEASURES[:3]]
        costs += ["%11.2f" % (medians[0][m] / figures[m]) for m in MEASURES[3:]]
        print("%-40s %s" % (build[-40:], " ".join(costs)))


if __name__ == "__main__":
    main()
