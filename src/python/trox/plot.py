"""Figures of TROX results: time responses, Bode and Nyquist plots.

Each function computes with the model's engine and returns a
matplotlib.figure.Figure; nothing goes through pyplot, so the figures need no
display and can be drawn on any thread. Save one with fig.savefig(path).
"""

import numpy as np
from matplotlib.figure import Figure
from matplotlib.ticker import LogLocator, NullFormatter

# Values the engine holds at +-1.0E37 stand for an infinite value.
_INFINITE = 1.0e37


def _finite(values):
    values = np.asarray(values, dtype=np.float64)
    return np.where(np.abs(values) >= _INFINITE, np.nan, values)


def step(model, blocks=None, **run_options):
    """The time response of the chosen blocks (all by default) as one figure.

    run_options are those of Model.simulate (method, tol, step, t0, tk,
    points, max_steps).
    """
    t, y = model.simulate(blocks=blocks, **run_options)
    numbers = list(blocks) if blocks is not None else list(range(1, model.block_count + 1))
    figure = Figure(figsize=(8, 4.5))
    axes = figure.add_subplot()
    for number, series in zip(numbers, y):
        axes.plot(t, series, label=f"block {number}")
    axes.set_xlabel("t")
    axes.set_ylabel("output")
    axes.grid(True)
    axes.legend(loc="best")
    return figure


def _decade_grid(axes):
    axes.set_xscale("log")
    axes.xaxis.set_major_locator(LogLocator(base=10.0))
    axes.xaxis.set_minor_locator(LogLocator(base=10.0, subs=np.arange(2, 10)))
    axes.xaxis.set_minor_formatter(NullFormatter())
    axes.grid(True, which="major")
    axes.grid(True, which="minor", alpha=0.3)


def bode(model, operand, lines=(), lg_min=-2.0, lg_max=3.0, points=551):
    """Amplitude (dB) and phase (degrees) of an operand over a log frequency axis.

    lines are command lines run first, as typed on the frequency screen
    (for instance "M1=A*B"); operand is what "L=" would plot.
    """
    omega, amplitude, phase = model.frequency(
        lines=lines, operand=operand, lg_min=lg_min, lg_max=lg_max, points=points, mode="lfc"
    )
    figure = Figure(figsize=(8, 6))
    upper, lower = figure.subplots(2, 1, sharex=True)
    upper.plot(omega, amplitude)
    upper.set_ylabel("amplitude, dB")
    lower.plot(omega, phase)
    lower.set_ylabel("phase, degrees")
    lower.set_xlabel("ω, 1/s")
    for axes in (upper, lower):
        _decade_grid(axes)
    upper.set_title(f"W = {operand}")
    return figure


def nyquist(model, operand, lines=(), lg_min=-2.0, lg_max=3.0, points=551):
    """The amplitude-phase characteristic of an operand, with the unit circle
    and the critical point (-1, 0)."""
    _, re, im = model.frequency(
        lines=lines, operand=operand, lg_min=lg_min, lg_max=lg_max, points=points, mode="nyquist"
    )
    figure = Figure(figsize=(6, 6))
    axes = figure.add_subplot()
    axes.plot(_finite(re), _finite(im), label=f"W = {operand}")
    angle = np.linspace(0.0, 2.0 * np.pi, 361)
    axes.plot(np.cos(angle), np.sin(angle), linestyle="--", linewidth=0.8, label="unit circle")
    axes.plot([-1.0], [0.0], marker="o", markersize=6, color="red", linestyle="none",
              label="(-1, 0)", zorder=3)
    axes.axhline(0.0, linewidth=0.5, color="black")
    axes.axvline(0.0, linewidth=0.5, color="black")
    axes.set_xlabel("Re W(jω)")
    axes.set_ylabel("Im W(jω)")
    axes.set_aspect("equal", adjustable="datalim")
    axes.grid(True)
    axes.legend(loc="best")
    return figure
