"""Sweeps the loop gain of the shipped example over 20 values on a thread
pool, draws the step responses into one figure and prints the overshoot of
each.

The example's plant, a lag of 0.5 s, is made a second-order one (lags of
0.5 s and 0.2 s in series) so that a higher gain brings overshoot.

    PYTHONPATH=build/python /usr/bin/python3 examples/gain_sweep.py --out sweep.png
"""

import argparse
import pathlib
from concurrent.futures import ThreadPoolExecutor

import numpy as np
from matplotlib import colormaps
from matplotlib.figure import Figure

import trox

EXAMPLE = pathlib.Path(__file__).with_name("feedback.json")
PLANT, GAIN = 3, 4  # block numbers in the example
GAINS = np.geomspace(0.5, 20.0, 20)


def second_order(model):
    lag = model.block(PLANT)
    gain, time_constant, _ = lag.params
    model.set_block(PLANT, trox.Block(type=7, input1=lag.input1, x=lag.x, y=lag.y,
                                      params=[gain, time_constant, 0.2, 0.0, 0.0]))
    return model


def step_response(plant, gain):
    model = plant.copy()  # one model, one engine, per task
    model.set_param(GAIN, 1, float(gain))
    t, y = model.simulate(method=3, step=0.002, tk=4.0, points=400, blocks=[PLANT])
    return t, y[0]


def overshoot_percent(y):
    final = float(y[-1])
    return max(0.0, (float(y.max()) - final) / abs(final) * 100.0) if final else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default="gain_sweep.png", help="figure file (.png, .svg, .pdf)")
    parser.add_argument("--workers", type=int, default=4, help="threads of the pool")
    arguments = parser.parse_args()

    plant = second_order(trox.Model.load(EXAMPLE))
    with ThreadPoolExecutor(max_workers=arguments.workers) as pool:
        responses = list(pool.map(lambda gain: step_response(plant, gain), GAINS))

    figure = Figure(figsize=(8, 5))
    axes = figure.add_subplot()
    colours = colormaps["viridis"](np.linspace(0.0, 0.9, len(GAINS)))
    for gain, (t, y), colour in zip(GAINS, responses, colours):
        axes.plot(t, y, linewidth=0.9, color=colour, label=f"K = {gain:.3g}")
        print(f"K = {gain:8.4f}   overshoot = {overshoot_percent(y):6.2f} %")
    axes.set_xlabel("t, s")
    axes.set_ylabel(f"output of block {PLANT}")
    axes.set_title("Step responses of the loop for 20 gains")
    axes.grid(True)
    axes.legend(ncol=4, fontsize="x-small")
    figure.savefig(arguments.out)


if __name__ == "__main__":
    main()
