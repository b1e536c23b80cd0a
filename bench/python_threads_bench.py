"""Four long simulations of four models, one after the other and then on four
threads: the wall times and the speed-up the released interpreter lock gives.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_threads_bench.py
"""

import pathlib
import time
from concurrent.futures import ThreadPoolExecutor

import trox

EXAMPLE = pathlib.Path(__file__).parents[1] / "examples" / "feedback.json"
RUNS = 4


def model(gain):
    m = trox.Model.load(EXAMPLE)
    m.set_param(4, 1, gain)
    return m


def run(m):
    return m.simulate(method=3, step=1e-5, tk=20, points=500)


def best_of(repeats, work):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    models = [model(1.0 + k) for k in range(RUNS)]
    sequential = best_of(3, lambda: [run(m) for m in models])
    with ThreadPoolExecutor(max_workers=RUNS) as pool:
        threaded = best_of(3, lambda: list(pool.map(run, models)))
    print(f"{RUNS} runs of 2,000,000 Runge-Kutta steps: one after the other {sequential * 1e3:.0f} ms, "
          f"on {RUNS} threads {threaded * 1e3:.0f} ms, speed-up {sequential / threaded:.2f}x")


if __name__ == "__main__":
    main()
