"""Simulation, frequency analysis and optimisation from Python give the
numbers of trox-batch, bit for bit, and its errors as exceptions."""

import json
import re

import numpy as np
import pytest

import trox
from conftest import FEEDBACK, GROWING, RICH, batch, csv_columns


def bits(values):
    return np.asarray(values, dtype=np.float32).view(np.uint32)


def batch_options(options):
    names = {"method": "--method", "tol": "--tol", "step": "--step", "t0": "--t0", "tk": "--tk",
             "points": "--points", "sim_method": "--sim-method", "interval": "--interval",
             "evals": "--evals"}
    return [text for name, value in options.items() for text in (names[name], value)]


# (model, settings): every method, steps that do not divide the span, a
# start time other than 0, a backward run, and noise.
SIMULATIONS = [
    ("feedback", {"method": 1, "tol": 0.001, "tk": 3}),
    ("feedback", {"method": 2, "tk": 2.5, "points": 37}),
    ("feedback", {"method": 3, "step": 0.03, "t0": 0.5, "tk": 4}),
    ("feedback", {"method": 4, "step": 0.007, "tk": 1.3, "points": 500}),
    ("feedback", {"method": 3, "step": 0.01, "t0": 2, "tk": 0}),
    ("rich", {"method": 1, "tol": 0.0001, "tk": 10, "points": 200}),
    ("rich", {"method": 2, "tol": 0.001, "tk": 10}),
    ("rich", {"method": 3, "step": 0.005, "tk": 8, "points": 123}),
]


@pytest.fixture
def model_file(write_model):
    def path(name):
        return FEEDBACK if name == "feedback" else write_model(RICH if name == "rich" else GROWING)

    return path


@pytest.mark.parametrize("name, settings", SIMULATIONS)
def test_simulate_gives_the_numbers_of_trox_batch(model_file, name, settings):
    path = model_file(name)
    code, out, err = batch("simulate", path, *batch_options(settings))
    assert code == 0, err
    expected = csv_columns(out)
    model = trox.Model.load(path)
    t, y = model.simulate(**settings)
    assert t.dtype == np.float32 and y.dtype == np.float32
    assert y.shape == (len(expected) - 1, len(expected[0]))
    assert np.array_equal(bits(t), bits(expected[0]))
    for row, column in zip(y, expected[1:]):
        assert np.array_equal(bits(row), bits(column))
    # A second call starts afresh as well: the same numbers, noise included.
    assert np.array_equal(bits(model.simulate(**settings)[1]), bits(y))


def test_simulate_gives_rows_of_the_blocks_asked_for(model_file):
    model = trox.Model.load(model_file("rich"))
    _, every = model.simulate(tk=3)
    _, chosen = model.simulate(tk=3, blocks=[7, 2, 7])
    assert np.array_equal(bits(chosen), bits(every[[6, 1, 6]]))
    for blocks in ([], [0], [8]):
        with pytest.raises(ValueError):
            model.simulate(blocks=blocks)


@pytest.mark.parametrize(
    "settings, words",
    [({"method": 5}, "method"), ({"tol": 0.0}, "tol"), ({"step": 0.0}, "step"),
     ({"tk": float("inf")}, "tk"), ({"points": 1}, "points"), ({"step": 1e-9, "max_steps": 1000}, "step")],
)
def test_simulate_refuses_bad_settings(settings, words):
    with pytest.raises(ValueError, match=words):
        trox.Model.load(FEEDBACK).simulate(**settings)


@pytest.mark.parametrize("method", [1, 3])
def test_an_overflow_raises_run_error_with_the_points_recorded(model_file, method):
    path = model_file("growing")
    code, out, err = batch("simulate", path, "--method", method, "--points", 9)
    assert code == 4
    stopped = re.search(r"error (\d+) block (\d+): .* t = (\S+)", err)
    expected = csv_columns(out)
    with pytest.raises(trox.RunError) as raised:
        trox.Model.load(path).simulate(method=method, points=9)
    error = raised.value
    assert (error.error, error.block) == (int(stopped[1]), int(stopped[2]))
    assert np.float32(error.time) == np.float32(stopped[3])
    assert np.array_equal(bits(error.t), bits(expected[0]))
    assert np.array_equal(bits(error.y), bits(np.array(expected[1:])))


FREQUENCIES = [
    ([], "A", {}),
    (["M1=A*B", "M2=M1+1", "M3=M1/M2"], "M3", {"lg_min": -1.5, "lg_max": 2.5, "points": 123}),
    (["M1 = A * B"], "M1", {"mode": "nyquist", "points": 60}),
]


@pytest.mark.parametrize("lines, operand, options", FREQUENCIES)
def test_frequency_and_transfer_function_give_the_numbers_of_trox_batch(lines, operand, options):
    line_arguments = [text for line in lines for text in ("--line", line)]
    range_arguments = [text for name, value in options.items()
                       for text in ("--" + name.replace("_", "-"), value)]
    code, out, err = batch("freq", FEEDBACK, *line_arguments, "--plot", operand, *range_arguments)
    assert code == 0, err
    model = trox.Model.load(FEEDBACK)
    for got, expected in zip(model.frequency(lines=lines, operand=operand, **options), csv_columns(out)):
        assert np.array_equal(bits(got), bits(expected))

    code, out, err = batch("freq", FEEDBACK, *line_arguments, "--show", operand)
    assert code == 0, err
    expected = [np.array([np.float32(v) for v in line.split(" ")[1].split(",")]) for line in out.splitlines()]
    num, den = model.transfer_function(operand, lines=lines)
    assert np.array_equal(bits(num), bits(expected[0]))
    assert np.array_equal(bits(den), bits(expected[1]))


@pytest.mark.parametrize("lines, operand", [([], "Q"), ([], "M7"), (["M1=A**B"], "M1"),
                                             (["X1=A"], "M1"), (["M1=A+1.2.3"], "M1"),
                                             (["M1=A+B+A*B+A*B+A*B+A"], "M1")])
def test_a_refused_command_line_raises_language_error_as_trox_batch_reports_it(lines, operand):
    line_arguments = [text for line in lines for text in ("--line", line)]
    code, _, err = batch("freq", FEEDBACK, *line_arguments, "--plot", operand)
    assert code == 2
    reported = re.match(r"error (\d+): line \"(.*?)\"(?: at position (\d+))?", err)
    with pytest.raises(trox.LanguageError) as raised:
        trox.Model.load(FEEDBACK).frequency(lines=lines, operand=operand)
    assert raised.value.code == int(reported[1])
    assert raised.value.line == reported[2]
    assert raised.value.position == int(reported[3] or 0)


def test_a_model_without_transfer_functions_refuses_the_analysis():
    model = trox.Model.from_dict({"blocks": [{"type": 13, "params": [1]}]})
    with pytest.raises(trox.ModelError) as raised:
        model.transfer_function("A")
    assert (raised.value.code, raised.value.error) == ("prepare", 15)


# Search method, its options and the simulation it runs.
OPTIMISATIONS = [
    {"method": 1, "sim_method": 3, "tk": 2},
    {"method": 2, "interval": 0.01, "sim_method": 4, "step": 0.02, "tk": 2},
    {"method": 3, "evals": 25, "sim_method": 1, "tk": 1.5},
    {"method": 1, "evals": 4, "sim_method": 2, "tk": 2},
]


@pytest.mark.parametrize("options", OPTIMISATIONS)
def test_optimise_gives_the_evaluations_and_best_values_of_trox_batch(tmp_path, options):
    params = [(4, 1, 0.0, 5.0), (3, 2, 0.1, 2.0)]
    param_arguments = [text for block, index, low, high in params
                       for text in ("--param", f"{block}:{index}:{low}:{high}")]
    code, out, err = batch("optimise", FEEDBACK, "--goal", 2, *param_arguments,
                           *batch_options(options), "--save", tmp_path / "best.json")
    assert code == 0, err
    lines = out.splitlines()
    rows = [line.split(",") for line in lines[1:-1]]
    model = trox.Model.load(FEEDBACK)
    result = model.optimise(goal=2, params=params, **options)
    assert result.evaluations.tolist() == [int(row[0]) for row in rows]
    assert np.array_equal(bits(result.goal), bits([np.float32(row[1]) for row in rows]))
    assert np.array_equal(bits(result.best_so_far), bits([np.float32(row[2]) for row in rows]))
    assert np.array_equal(bits(result.best), bits([np.float32(v) for v in lines[-1].split(",")[1:]]))
    assert model.to_dict() == json.loads((tmp_path / "best.json").read_text())


def test_optimise_refuses_bad_arguments_and_reports_an_overflow(model_file):
    model = trox.Model.load(FEEDBACK)
    for arguments in ({"goal": 5, "params": [(4, 1, 0, 5)]}, {"goal": 3, "params": [(4, 2, 0, 5)]},
                      {"goal": 3, "params": [(4, 1, 5, 0)]}, {"goal": 3, "params": []},
                      {"goal": 3, "params": [(4, 1, 0, 5)], "method": 3}):
        with pytest.raises(ValueError):
            model.optimise(**arguments)
    with pytest.raises(trox.RunError) as raised:
        trox.Model.load(model_file("growing")).optimise(goal=1, params=[(2, 1, 50, 100)])
    assert (raised.value.error, raised.value.block) == (26, 2)
    assert isinstance(raised.value.result, trox.Optimisation)
