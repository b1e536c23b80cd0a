"""Shared helpers of the Python tests: trox-batch as the reference, and the
example models. CTest gives TROX_BATCH and TROX_EXAMPLES."""

import os
import pathlib
import subprocess

import numpy as np
import pytest

EXAMPLES = pathlib.Path(os.environ.get("TROX_EXAMPLES", pathlib.Path(__file__).parents[2] / "examples"))
FEEDBACK = EXAMPLES / "feedback.json"

# An integrator fed by a gain of 100 of its own output: it overflows near t = 0.42.
GROWING = {
    "blocks": [
        {"type": 2, "input1": 2, "params": [1, 1]},
        {"type": 43, "input1": 1, "params": [100]},
    ]
}

# A second-order loop with a saturation, and noise added to its output: a
# step, the difference with the output, the saturation, the oscillating link;
# a noise source through a gain of 0.05, summed with the link's output.
RICH = {
    "blocks": [
        {"type": 13, "params": [1]},
        {"type": 23, "input1": 1, "input2": 4},
        {"type": 44, "input1": 2, "params": [1, -0.8, 0.8]},
        {"type": 4, "input1": 3, "params": [2, 0.3, 0.2, 0, 0]},
        {"type": 22, "params": [0, 1]},
        {"type": 43, "input1": 5, "params": [0.05]},
        {"type": 24, "input1": 4, "input2": 6},
    ]
}

def batch(*arguments, cwd=None):
    """trox-batch with these arguments: (exit code, stdout, stderr)."""
    program = os.environ.get("TROX_BATCH", "trox-batch")
    done = subprocess.run(
        [program, *map(str, arguments)], capture_output=True, text=True, cwd=cwd, check=False
    )
    return done.returncode, done.stdout, done.stderr


def csv_columns(text):
    """The columns of trox-batch CSV as float32 arrays (the text reads back exactly)."""
    lines = text.strip().splitlines()
    rows = [line.split(",") for line in lines[1:]]
    return [np.array([np.float32(row[k]) for row in rows], dtype=np.float32) for k in range(len(rows[0]))]


@pytest.fixture
def write_model(tmp_path):
    """Writes a JSON model dict into the test's folder and returns its path."""
    import json

    def write(document, name="model.json"):
        path = tmp_path / name
        path.write_text(json.dumps(document))
        return path

    return write
