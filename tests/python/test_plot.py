"""trox.plot, python3 -m trox plot and the example script: figures that are
really drawn."""

import os
import pathlib
import struct
import subprocess
import sys

import numpy as np
from matplotlib.figure import Figure
from matplotlib.image import imread

import trox
import trox.plot
from conftest import EXAMPLES, FEEDBACK


def run_python(*arguments, cwd):
    """This interpreter on the trox package under test, in another folder."""
    environment = dict(os.environ, PYTHONPATH=str(pathlib.Path(trox.__file__).parents[1]))
    return subprocess.run([sys.executable, *map(str, arguments)], capture_output=True, text=True,
                          cwd=cwd, env=environment, check=False)


def test_figures_hold_the_computed_curves():
    model = trox.Model.load(FEEDBACK)
    figure = trox.plot.step(model, blocks=[1, 3], tk=3)
    assert isinstance(figure, Figure)
    t, y = model.simulate(tk=3, blocks=[1, 3])
    lines = figure.axes[0].get_lines()
    assert len(lines) == 2
    assert np.array_equal(lines[1].get_ydata(), y[1]) and np.array_equal(lines[1].get_xdata(), t)
    assert len(trox.plot.step(model).axes[0].get_lines()) == len(model)

    bode = trox.plot.bode(model, "M1", lines=["M1=A*B"], points=101)
    amplitude, phase = bode.axes
    assert amplitude.get_xscale() == "log" and phase.get_xscale() == "log"
    omega, db, _ = model.frequency(lines=["M1=A*B"], operand="M1", points=101)
    assert np.array_equal(amplitude.get_lines()[0].get_ydata(), db)
    assert np.array_equal(amplitude.get_lines()[0].get_xdata(), omega)

    nyquist = trox.plot.nyquist(model, "A")
    labels = [line.get_label() for line in nyquist.axes[0].get_lines()]
    assert labels[:3] == ["W = A", "unit circle", "(-1, 0)"]


def png_size(path):
    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", data[16:24])


def test_the_command_line_writes_a_png_with_curves_on_it(tmp_path):
    done = run_python("-m", "trox", "plot", FEEDBACK, "--blocks", "1,3", "--tk", "3",
                      "--out", tmp_path / "step.png", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert png_size(tmp_path / "step.png") == (800, 450)
    pixels = imread(tmp_path / "step.png")[..., :3]
    coloured = np.abs(pixels - pixels.mean(axis=2, keepdims=True)).sum(axis=2) > 0.2
    assert coloured.mean() > 0.002  # the two curves, not only axes and text
    dark = pixels.mean(axis=2) < 0.5
    assert 0.005 < dark.mean() < 0.5


def test_the_command_line_writes_svg_and_pdf_and_refuses_other_names(tmp_path):
    done = run_python("-m", "trox", "plot", FEEDBACK, "--bode", "A", "--out", tmp_path / "b.svg",
                      cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert b"<svg" in (tmp_path / "b.svg").read_bytes()[:1000]
    done = run_python("-m", "trox", "plot", FEEDBACK, "--nyquist", "A", "--out", tmp_path / "n.pdf",
                      cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert (tmp_path / "n.pdf").read_bytes()[:4] == b"%PDF"
    done = run_python("-m", "trox", "plot", FEEDBACK, "--out", tmp_path / "x.gif", cwd=tmp_path)
    assert done.returncode == 2 and not (tmp_path / "x.gif").exists()
    done = run_python("-m", "trox", "plot", FEEDBACK, "--bode", "Q", "--out", tmp_path / "q.png",
                      cwd=tmp_path)
    assert done.returncode == 3 and done.stderr.startswith("error 32: line \"L=Q\"")


def test_the_gain_sweep_example_prints_twenty_overshoots_that_grow_with_the_gain(tmp_path):
    done = run_python(EXAMPLES / "gain_sweep.py", "--out", tmp_path / "sweep.png", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    overshoots = [float(line.split("=")[2].split()[0]) for line in done.stdout.splitlines()]
    assert len(overshoots) == 20
    assert overshoots == sorted(overshoots) and overshoots[-1] > 10 * overshoots[0]
    assert png_size(tmp_path / "sweep.png") == (800, 500)
