// trox.Model: files, the JSON model form, blocks and the preparation summary.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <sstream>
#include <vector>

#include "batch/block_check.h"
#include "batch/model_argument.h"
#include "batch/model_json.h"
#include "engine/model_edits.h"
#include "python/methods.h"
#include "python/python_errors.h"
#include "sim/prepare.h"

namespace trox {
namespace py = pybind11;
namespace {

// A file operation's problem as trox-batch reports it; "" when it succeeded.
using FileWork = bool (*)(Engine&, const std::string&, std::ostream&);

std::string fileProblem(PythonModel& model, FileWork work, const std::string& path) {
  return withEngine(model, [&](Engine& engine, PythonHost&) {
    std::ostringstream err;
    return work(engine, path, err) ? std::string() : errorText(err.str());
  });
}

// A Python value in the JSON model form; reals become 32-bit as the model keeps them.
Json jsonOf(const py::handle& value) {
  if (value.is_none()) return nullptr;
  if (py::isinstance<py::bool_>(value)) return value.cast<bool>();
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::isinstance<py::dict>(value)) {
    Json object = Json::object();
    for (const auto item : py::reinterpret_borrow<py::dict>(value)) {
      if (!py::isinstance<py::str>(item.first)) raiseValueError("a key of the model is not a text");
      object[item.first.cast<std::string>()] = jsonOf(item.second);
    }
    return object;
  }
  if (py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value)) {
    Json array = Json::array();
    for (const py::handle item : value) array.push_back(jsonOf(item));
    return array;
  }
  if (py::hasattr(value, "__index__")) {
    const py::int_ number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    if (!number) throw py::error_already_set();
    const long long whole = PyLong_AsLongLong(number.ptr());
    if (whole == -1 && PyErr_Occurred()) {
      PyErr_Clear();
      raiseValueError("an integer of the model is out of range");
    }
    return static_cast<int64_t>(whole);
  }
  if (py::hasattr(value, "__float__")) {
    const double real = PyFloat_AsDouble(value.ptr());
    if (real == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    return floatJson(static_cast<float>(real));
  }
  raiseValueError("a value of type " + std::string(py::str(value.get_type().attr("__name__"))) +
                  " has no place in a model");
}

int countOf(PythonModel& model) {
  return withEngine(model, [](Engine& engine, PythonHost&) { return blockCount(engine); });
}

void checkBlockNumber(PythonModel& model, int n) {
  const int count = countOf(model);
  if (n < 1 || n > count) {
    throw py::index_error("block " + std::to_string(n) + " is not a block of the model (1.." +
                          std::to_string(count) + ")");
  }
}

[[noreturn]] void raiseBlockFault(BlockFault fault, int n) {
  raiseModelError("block " + std::to_string(n) + ": bad " + blockFaultName(fault),
                  blockFaultName(fault), n);
}

}  // namespace

std::unique_ptr<PythonModel> loadModel(const std::string& path) {
  auto model = std::make_unique<PythonModel>();
  const std::string problem = fileProblem(*model, loadModelArgument, path);
  if (!problem.empty()) raiseModelError(problem, "file", 0, 1);
  return model;
}

void saveModel(PythonModel& model, const std::string& path) {
  const std::string problem =
      fileProblem(model, [](Engine& engine, const std::string& name, std::ostream& err) {
        return writeModelArgument(engine, name, err) == exitSuccess;
      }, path);
  if (!problem.empty()) raiseModelError(problem, "file", 0, 1);
}

std::unique_ptr<PythonModel> modelFromDict(const py::handle& document) {
  if (!py::isinstance<py::dict>(document)) raiseValueError("a model is a dict");
  const std::string text = jsonOf(document).dump();
  auto model = std::make_unique<PythonModel>();
  std::string problem;
  const bool read = withEngine(*model, [&](Engine& engine, PythonHost&) {
    return modelFromJson(text, engine.modelStore.blocks, engine.modelStore.links, problem);
  });
  if (!read) raiseModelError("bad model: " + problem, "file", 0, 1);
  return model;
}

py::object modelToDict(PythonModel& model) {
  const std::string text = withEngine(model, [](Engine& engine, PythonHost&) {
    return modelJsonText(modelJson(engine.modelStore));
  });
  return py::module_::import("json").attr("loads")(text);
}

std::unique_ptr<PythonModel> copyModel(PythonModel& model) {
  auto copy = std::make_unique<PythonModel>();
  ModelStore store =
      withEngine(model, [](Engine& engine, PythonHost&) { return engine.modelStore; });
  withEngine(*copy, [&](Engine& engine, PythonHost&) { engine.modelStore = std::move(store); });
  return copy;
}

int modelBlockCount(PythonModel& model) { return countOf(model); }

BlockNode modelBlock(PythonModel& model, int n) {
  checkBlockNumber(model, n);
  return withEngine(model, [n](Engine& engine, PythonHost&) { return getBlock(engine, n); });
}

void setModelBlock(PythonModel& model, int n, const BlockNode& block) {
  checkBlockNumber(model, n);
  const BlockFault fault = withEngine(model, [&](Engine& engine, PythonHost&) {
    const BlockFault found = blockFault(block, blockCount(engine));
    if (found == BlockFault::none) {
      BlockNode& node = getBlock(engine, n);
      node = block;
      node.auxIndex = 0;
    }
    return found;
  });
  if (fault != BlockFault::none) raiseBlockFault(fault, n);
}

int addModelBlock(PythonModel& model, const BlockNode& block) {
  int n = 0;
  const BlockFault fault = withEngine(model, [&](Engine& engine, PythonHost&) {
    n = blockCount(engine) + 1;
    const BlockFault found = blockFault(block, n);
    if (found == BlockFault::none) {
      BlockNode added = block;
      added.auxIndex = 0;
      appendBlock(engine, std::move(added));
    }
    return found;
  });
  if (fault != BlockFault::none) raiseBlockFault(fault, n);
  return n;
}

void deleteModelBlock(PythonModel& model, int n) {
  checkBlockNumber(model, n);
  withEngine(model, [n](Engine& engine, PythonHost&) { deleteBlock(engine, n); });
}

void setModelParam(PythonModel& model, int n, int index, float value) {
  checkBlockNumber(model, n);
  const auto fault =
      withEngine(model, [&](Engine& engine, PythonHost&) -> std::optional<BlockFault> {
        BlockNode& block = getBlock(engine, n);
        if (index < 1 || index > block.paramCount()) return std::nullopt;
        BlockNode changed = block;
        changed.params[std::size_t(index) - 1] = value;
        const BlockFault found = blockFault(changed, blockCount(engine));
        if (found == BlockFault::none) block.params[std::size_t(index) - 1] = value;
        return found;
      });
  if (!fault) {
    throw py::index_error("block " + std::to_string(n) + " has no parameter " +
                          std::to_string(index));
  }
  if (*fault != BlockFault::none) raiseBlockFault(*fault, n);
}

py::dict modelInfo(PythonModel& model) {
  struct Info {
    bool prepared = false;
    int error = 0, block = 0, stateCount = 0;
    std::vector<int> order;
  };
  const Info info = withEngine(model, [](Engine& engine, PythonHost& host) {
    Info found;
    found.prepared = prepareModel(engine);
    found.error = host.lastError;
    found.block = host.shownBlock;
    found.stateCount = engine.preparedModel.stateCount;
    for (const OrderEntry& entry : engine.preparedModel.evalOrder) {
      found.order.push_back(entry.block);
    }
    return found;
  });
  if (!info.prepared) raisePrepareError(info.error, info.block);
  py::dict result;
  result["order"] = py::cast(info.order);
  result["state_count"] = info.stateCount;
  return result;
}

}  // namespace trox
