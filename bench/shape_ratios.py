#!/usr/bin/env python3
"""The README table of shapes_bench: engine / reference per shape, method and size.

Reads Google Benchmark's JSON output (with or without repetitions) and prints
one Markdown row per shape and method. Each time is the least CPU time of the
repetitions: other work on the machine only ever adds time, and CPU time less
than wall time.
"""
import json
import sys
from collections import defaultdict


def main(path):
    times = defaultdict(list)
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("run_type") == "aggregate":
                continue
            times[b["run_name"] if "run_name" in b else b["name"]].append(b["cpu_time"])
    least = {name: min(values) for name, values in times.items()}
    rows = defaultdict(dict)
    worst = []
    for name, engine in least.items():
        shape, method, size, kind = name.split("/")
        if kind != "engine":
            continue
        o2 = least[f"{shape}/{method}/{size}/O2"]
        o3 = least[f"{shape}/{method}/{size}/O3"]
        rows[(shape, method)][int(size)] = (engine / o2, engine / o3)
        limit2, limit3 = (2.0, None) if int(size) == 10 else (1.5, 2.0)
        if engine / o2 > limit2 or (limit3 and engine / o3 > limit3):
            worst.append(f"{name}: {engine / o2:.2f} / {engine / o3:.2f}")
    shapes = ["LagChain", "OscillatorChain", "OscillatorBank", "FanOutBank", "MixedMotif",
              "ClosedLoop"]
    methods = ["RungeKutta", "Euler", "Fehlberg", "KuttaMerson"]
    sizes = sorted({s for r in rows.values() for s in r})
    print("| shape | method | " + " | ".join(f"N = {s:,}" for s in sizes) + " |")
    print("|---|---|" + "---|" * len(sizes))
    for shape, method in sorted(rows, key=lambda k: (shapes.index(k[0]), methods.index(k[1]))):
        cells = rows[(shape, method)]
        text = [f"{cells[s][0]:.2f} / {cells[s][1]:.2f}" if s in cells else "" for s in sizes]
        print(f"| {shape} | {method} | " + " | ".join(text) + " |")
    if worst:
        print("\nOff target:", *worst, sep="\n  ", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1])
