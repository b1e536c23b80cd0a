"""TROX from Python: models of block diagrams, their simulation, frequency
analysis and optimisation, computed by the same engine as the screens and
trox-batch.

    import trox
    model = trox.Model.load("examples/feedback.json")
    t, y = model.simulate(tk=5)          # y: one float32 row per block
    fig = trox.plot.step(model, blocks=[3], tk=5)

Every run works on the model's own engine, with the interpreter lock released,
so that models on different threads run in parallel.
"""

from ._trox import Block, Model, Optimisation
from .errors import Error, LanguageError, ModelError, RunError

__all__ = ["Block", "Error", "LanguageError", "Model", "ModelError", "Optimisation", "RunError",
           "plot"]


def __getattr__(name):
    # matplotlib is loaded only by those who draw.
    if name == "plot":
        import importlib

        return importlib.import_module(".plot", __name__)
    raise AttributeError(f"module 'trox' has no attribute {name!r}")
