// The compiled half of the trox package: trox.Model, trox.Block and
// trox.Optimisation. The errors and the figures are written in Python.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>

#include "batch/commands.h"
#include "platform/files.h"
#include "python/methods.h"
#include "python/optimisation_result.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

std::string blockRepr(const trox::BlockNode& block) {
  std::string text = "Block(type=" + std::to_string(block.type) +
                     ", input1=" + std::to_string(block.input1) +
                     ", input2=" + std::to_string(block.input2) + ", x=" + std::to_string(block.x) +
                     ", y=" + std::to_string(block.y) + ", params=[";
  for (std::size_t k = 0; k < block.params.size(); ++k) {
    text += (k > 0 ? ", " : "") + py::repr(py::float_(block.params[k])).cast<std::string>();
  }
  return text + "])";
}

void bindBlock(py::module_& m) {
  py::class_<trox::BlockNode>(m, "Block",
                              "One block: its type (1..52), the blocks feeding its two inputs "
                              "(0 = none), its place in the diagram and its parameters. A copy: "
                              "change it, then give it back with Model.set_block.")
      .def(py::init([](int16_t type, int16_t input1, int16_t input2, int16_t x, int16_t y,
                       std::vector<float> params) {
             trox::BlockNode block;
             block.type = type;
             block.input1 = input1;
             block.input2 = input2;
             block.x = x;
             block.y = y;
             block.params = std::move(params);
             return block;
           }),
           "type"_a, "input1"_a = 0, "input2"_a = 0, "x"_a = 0, "y"_a = 0,
           "params"_a = std::vector<float>{})
      .def_readwrite("type", &trox::BlockNode::type)
      .def_readwrite("input1", &trox::BlockNode::input1)
      .def_readwrite("input2", &trox::BlockNode::input2)
      .def_readwrite("x", &trox::BlockNode::x)
      .def_readwrite("y", &trox::BlockNode::y)
      .def_property(
          "params", [](const trox::BlockNode& block) { return block.params; },
          [](trox::BlockNode& block, std::vector<float> params) {
            block.params = std::move(params);
          },
          "the parameter values (a list copy: assign a whole new list to change them)")
      .def("__eq__",
           [](const trox::BlockNode& a, const trox::BlockNode& b) {
             return a.type == b.type && a.input1 == b.input1 && a.input2 == b.input2 &&
                    a.x == b.x && a.y == b.y && a.params == b.params;
           })
      .def("__repr__", blockRepr);
}

void bindOptimisation(py::module_& m) {
  py::class_<trox::OptimisationResult>(
      m, "Optimisation",
      "The result of Model.optimise: the counted evaluations in order and the best point.")
      .def_readonly("evaluations", &trox::OptimisationResult::evaluations,
                    "numbers of the counted evaluations (int32)")
      .def_readonly("goal", &trox::OptimisationResult::goal, "goal value of each (float32)")
      .def_readonly("best_so_far", &trox::OptimisationResult::bestSoFar,
                    "best goal value after each (float32)")
      .def_readonly("best", &trox::OptimisationResult::best,
                    "parameter values of the best evaluation, in the order given (float32)")
      .def_readonly("best_value", &trox::OptimisationResult::bestValue,
                    "the lowest goal value (1.0E37 when nothing was counted)")
      .def("__repr__", [](const trox::OptimisationResult& r) {
        return "Optimisation(" + std::to_string(r.evaluations.size()) +
               " evaluations, best_value=" + py::repr(py::float_(r.bestValue)).cast<std::string>() +
               ", best=" + py::repr(r.best).cast<std::string>() + ")";
      });
}

void bindModel(py::module_& m) {
  using trox::PythonModel;
  py::class_<PythonModel>(m, "Model",
                          "A model of blocks and connection lines with its own engine. Runs "
                          "release the interpreter lock; one model runs on one thread at a time.")
      .def(py::init([] { return std::make_unique<PythonModel>(); }), "An empty model.")
      .def_static(
          "load", [](const std::filesystem::path& path) { return trox::loadModel(path.string()); },
          "path"_a, "A model from a .TRX file or its JSON form (.json).")
      .def(
          "save",
          [](PythonModel& model, const std::filesystem::path& path) {
            trox::saveModel(model, path.string());
          },
          "path"_a,
          "Writes the model as .TRX (the bytes the screens write, the old file kept as .BAK) "
          "or as JSON (.json).")
      .def_static("from_dict", &trox::modelFromDict, "document"_a,
                  "A model from the JSON model form as Python values.")
      .def("to_dict", &trox::modelToDict, "The model in the JSON model form.")
      .def("copy", &trox::copyModel, "An independent copy of the model.")
      .def("__copy__", &trox::copyModel)
      .def("__deepcopy__", [](PythonModel& model, py::dict) { return trox::copyModel(model); })
      .def_property_readonly("block_count", &trox::modelBlockCount)
      .def("__repr__",
           [](PythonModel& model) {
             return "<trox.Model of " + std::to_string(trox::modelBlockCount(model)) + " blocks>";
           })
      .def("__len__", &trox::modelBlockCount)
      .def("block", &trox::modelBlock, "n"_a, "A copy of block n (1-based).")
      .def("set_block", &trox::setModelBlock, "n"_a, "block"_a,
           "Replaces block n; a refused block raises ModelError and changes nothing.")
      .def("add_block", &trox::addModelBlock, "block"_a, "Appends a block and returns its number.")
      .def("delete_block", &trox::deleteModelBlock, "n"_a,
           "Removes block n with its lines; references to it become 0, higher numbers drop by one.")
      .def("set_param", &trox::setModelParam, "n"_a, "index"_a, "value"_a,
           "Sets parameter index (1-based) of block n.")
      .def("info", &trox::modelInfo,
           "The evaluation order (block numbers) and the state count, as preparation builds them.")
      .def("simulate", &trox::simulateModel, py::kw_only(), "method"_a = 3, "tol"_a = py::none(),
           "step"_a = py::none(), "t0"_a = py::none(), "tk"_a = py::none(), "points"_a = 100,
           "blocks"_a = py::none(), "max_steps"_a = trox::SimulationOptions{}.maxSteps,
           "A fresh run from t0 to tk: (t, y), t the recorded times and y one float32 row per "
           "block (all blocks, or those listed), the numbers of trox-batch simulate. Unset "
           "settings keep the defaults (tol 0.01, step 0.01, t0 0, tk 1).")
      .def("frequency", &trox::modelFrequency, py::kw_only(), "lines"_a = py::tuple(), "operand"_a,
           "lg_min"_a = -2.0f, "lg_max"_a = 3.0f, "points"_a = 551, "mode"_a = "lfc",
           "Runs the command lines, then the response of operand on the log grid: (omega, "
           "amplitude_db, phase_deg) for mode \"lfc\", (omega, re, im) for \"nyquist\".")
      .def("transfer_function", &trox::modelTransferFunction, "operand"_a, "lines"_a = py::tuple(),
           "(num, den) of operand after the command lines, coefficients in ascending powers of s.")
      .def("optimise", &trox::optimiseModel, py::kw_only(), "goal"_a, "params"_a, "method"_a = 1,
           "interval"_a = py::none(), "evals"_a = py::none(), "sim_method"_a = 3,
           "tol"_a = py::none(), "step"_a = py::none(), "t0"_a = py::none(), "tk"_a = py::none(),
           "max_steps"_a = trox::SimulationOptions{}.maxSteps,
           "Minimises the goal block's output at tk over params [(block, index, minimum, "
           "maximum), ...] and writes the best values into the model; an Optimisation.");
}

}  // namespace

PYBIND11_MODULE(_trox, m) {
  m.doc() = "The TROX engine (use the trox package, not this module).";
  // File names come from Python as the host's own.
  trox::useHostFileNames();
  bindBlock(m);
  bindOptimisation(m);
  bindModel(m);
}
