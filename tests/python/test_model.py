"""trox.Model: files, the JSON model form, blocks with their checks, info."""

import copy
import json

import pytest

import trox
from conftest import FEEDBACK, RICH, batch


def test_save_writes_the_bytes_of_trox_batch_and_the_screens(tmp_path):
    assert batch("convert", FEEDBACK, tmp_path / "BATCH.TRX")[0] == 0
    model = trox.Model.load(FEEDBACK)
    model.save(tmp_path / "MODEL.TRX")
    assert (tmp_path / "MODEL.TRX").read_bytes() == (tmp_path / "BATCH.TRX").read_bytes()

    # Loaded back and saved again: the same bytes, the first file kept as .BAK.
    trox.Model.load(tmp_path / "MODEL.TRX").save(tmp_path / "MODEL.TRX")
    assert (tmp_path / "MODEL.TRX").read_bytes() == (tmp_path / "BATCH.TRX").read_bytes()
    assert (tmp_path / "MODEL.BAK").read_bytes() == (tmp_path / "BATCH.TRX").read_bytes()


def test_json_forms_agree_with_trox_batch(tmp_path, write_model):
    source = write_model(RICH)
    assert batch("convert", source, tmp_path / "batch.json")[0] == 0
    trox.Model.load(source).save(tmp_path / "python.json")
    assert (tmp_path / "python.json").read_text() == (tmp_path / "batch.json").read_text()

    document = trox.Model.from_dict(RICH).to_dict()
    assert document == json.loads((tmp_path / "batch.json").read_text())
    assert trox.Model.from_dict(document).to_dict() == document


def test_from_dict_keeps_non_finite_values_and_32_bit_reals():
    document = {"blocks": [{"type": 43, "params": [float("inf"), 0.1]}, {"type": 40, "params": ["nan"]}]}
    model = trox.Model.from_dict(document)
    assert model.block(1).params[0] == float("inf")
    assert model.to_dict()["blocks"][0]["params"] == ["inf", 0.1]
    assert model.to_dict()["blocks"][1]["params"] == ["nan"]


@pytest.mark.parametrize(
    "source, code",
    [
        ("missing.json", "file"),
        ("missing.TRX", "file"),
        ({"links": []}, "file"),
        ({"blocks": [{"type": 53}]}, "file"),
    ],
)
def test_a_model_that_cannot_be_read_raises_model_error(tmp_path, source, code):
    with pytest.raises(trox.ModelError) as raised:
        if isinstance(source, dict):
            trox.Model.from_dict(source)
        else:
            trox.Model.load(tmp_path / source)
    assert raised.value.code == code
    assert raised.value.error == 1


# Changes that the checks refuse, applied to the example (blocks: 1 constant,
# 2 difference, 3 lag, 4 gain): (block, change, code).
REFUSED_CHANGES = [
    (3, {"type": 0}, "type"),
    (3, {"type": 53}, "type"),
    (3, {"input1": 6}, "input"),
    (3, {"input1": -1}, "input"),
    (3, {"input2": 1}, "input"),
    (1, {"input1": 2}, "input"),
    (3, {"params": [1] * 8}, "param_count"),
    (3, {"type": 40, "params": []}, "param_count"),
    (3, {"type": 1, "params": [0, 1, 1, 1, 0, 0]}, "param_count"),
    (3, {"type": 1, "params": [3, 1, 1, 1, 1, 1, 0, 0]}, "param_count"),
    (3, {"type": 1, "params": [0, 1, 1, 0, 0]}, "params"),
    (3, {"type": 52, "params": [0, 1, 2]}, "param_count"),
    (3, {"type": 52, "params": [0, 2, 1, 5, 6, 7]}, "params"),
]


@pytest.mark.parametrize("n, change, code", REFUSED_CHANGES)
def test_a_refused_block_raises_model_error_and_changes_nothing(n, change, code):
    model = trox.Model.load(FEEDBACK)
    before = model.to_dict()
    block = model.block(n)
    for name, value in change.items():
        setattr(block, name, value)
    with pytest.raises(trox.ModelError) as raised:
        model.set_block(n, block)
    assert (raised.value.code, raised.value.block) == (code, n)
    with pytest.raises(trox.ModelError):
        model.add_block(block)
    assert model.to_dict() == before


def test_block_edits_take_effect_and_renumber():
    model = trox.Model.load(FEEDBACK)
    model.set_param(4, 1, 3.0)
    assert model.block(4).params == [3.0]
    lag = model.block(3)
    lag.params = [1.0, 0.25, 0.0]
    model.set_block(3, lag)
    assert model.block(3) == lag
    twin = copy.deepcopy(model)
    assert model.add_block(trox.Block(type=43, input1=3, params=[1])) == 5
    assert len(twin) == 4
    model.delete_block(1)
    assert len(model) == 4
    assert model.block(1).input1 == 0  # the difference lost its first input
    assert model.block(1).input2 == 2  # and the lag is now block 2
    assert model.block(4).input1 == 2

    with pytest.raises(IndexError):
        model.block(5)
    with pytest.raises(IndexError):
        model.set_param(3, 2, 1.0)

    # 1 / (0.5 s + 1): a0 = 0 is refused, the block keeps its value.
    model.set_block(2, trox.Block(type=1, input1=1, params=[0, 1, 1, 1, 0.5, 0, 0]))
    with pytest.raises(trox.ModelError) as raised:
        model.set_param(2, 4, 0.0)
    assert (raised.value.code, raised.value.block) == ("params", 2)
    assert model.block(2).params[3] == 1.0


def test_info_is_the_order_and_state_count_of_trox_batch(write_model):
    for document in (RICH, json.loads(FEEDBACK.read_text())):
        code, out, _ = batch("info", write_model(document))
        assert code == 0
        expected = json.loads(out)
        assert trox.Model.from_dict(document).info() == {
            "order": expected["order"],
            "state_count": expected["stateCount"],
        }


def test_a_model_refused_by_preparation_names_the_error_and_block():
    model = trox.Model.from_dict({"blocks": [{"type": 13, "params": [1]}, {"type": 3, "params": [1, 1, 0]}]})
    for operation in (model.info, model.simulate):
        with pytest.raises(trox.ModelError) as raised:
            operation()
        assert (raised.value.code, raised.value.error, raised.value.block) == ("prepare", 17, 2)
