"""Models on several Python threads: each has its own engine and runs
without the interpreter lock, so runs of different models proceed at once
and give the numbers they give one after the other."""

import threading
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import trox
from conftest import FEEDBACK, RICH


def models():
    """Four different models: the example with three gains, and the noisy loop."""
    result = []
    for gain in (0.5, 2.0, 7.0):
        model = trox.Model.load(FEEDBACK)
        model.set_param(4, 1, gain)
        result.append(model)
    result.append(trox.Model.from_dict(RICH))
    return result


def work(model):
    """A simulation, an optimisation on a copy and a frequency response: every engine part."""
    t, y = model.simulate(method=1, tol=1e-4, tk=6, points=300)
    search = model.copy().optimise(goal=3, params=[(3, 2, 0.1, 2.0)], evals=15, tk=1)
    _, amplitude, phase = model.frequency(lines=["M1=A*B"], operand="M1")
    return [t, y, search.goal, search.best, amplitude, phase]


def same(first, second):
    return all(np.array_equal(np.asarray(a).view(np.uint32), np.asarray(b).view(np.uint32))
               for a, b in zip(first, second))


def test_four_models_on_four_threads_give_the_numbers_of_one_after_the_other():
    sequential = [work(model) for model in models()]
    for _ in range(3):
        together = models()
        start = threading.Barrier(len(together))

        def started(model):
            start.wait()
            return work(model)

        with ThreadPoolExecutor(max_workers=len(together)) as pool:
            parallel = list(pool.map(started, together))
        assert all(same(a, b) for a, b in zip(sequential, parallel))


def test_a_short_run_ends_while_a_long_run_of_another_model_goes_on():
    long_model, short_model = trox.Model.load(FEEDBACK), trox.Model.load(FEEDBACK)
    finished = []
    about_to_run = threading.Event()

    def long_run():
        about_to_run.set()
        long_model.simulate(step=1e-5, tk=10)  # a million steps
        finished.append("long")

    thread = threading.Thread(target=long_run)
    thread.start()
    about_to_run.wait()
    short_model.simulate(tk=1)
    finished.append("short")
    thread.join()
    # Were the lock held during a run, or the engine shared, the short run
    # could only end after the long one.
    assert finished == ["short", "long"]


def test_one_model_on_two_threads_runs_one_call_at_a_time():
    model = trox.Model.from_dict(RICH)
    expected = model.simulate(method=2, tk=20, points=500)[1]
    with ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda _: model.simulate(method=2, tk=20, points=500)[1], range(6)))
    assert all(np.array_equal(result, expected) for result in results)
