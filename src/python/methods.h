// The methods of trox.Model, between the Python arguments and the engine.
// Each converts its arguments with the interpreter lock held, works on the
// engine with the lock released (withEngine) and builds its Python results
// with the lock held again.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "model/model_store.h"
#include "python/python_model.h"

namespace trox {

// Runs work(engine, host) on the model's engine without the interpreter
// lock; work touches no Python object.
template <class Work>
auto withEngine(PythonModel& model, Work work) {
  pybind11::gil_scoped_release release;
  EngineAccess access(model);
  return work(model.engine, model.host);
}

// Model files and the JSON model form (model_methods.cpp).
std::unique_ptr<PythonModel> loadModel(const std::string& path);
void saveModel(PythonModel& model, const std::string& path);
std::unique_ptr<PythonModel> modelFromDict(const pybind11::handle& document);
pybind11::object modelToDict(PythonModel& model);
std::unique_ptr<PythonModel> copyModel(PythonModel& model);

// Blocks (model_methods.cpp); block numbers are 1-based, a number outside the
// model raises IndexError, a refused block ModelError.
int modelBlockCount(PythonModel& model);
BlockNode modelBlock(PythonModel& model, int n);
void setModelBlock(PythonModel& model, int n, const BlockNode& block);
int addModelBlock(PythonModel& model, const BlockNode& block);
void deleteModelBlock(PythonModel& model, int n);
void setModelParam(PythonModel& model, int n, int index, float value);
pybind11::dict modelInfo(PythonModel& model);

// Runs (run_methods.cpp).
pybind11::tuple simulateModel(PythonModel& model, int method, pybind11::object tol,
                              pybind11::object step, pybind11::object t0, pybind11::object tk,
                              int points, pybind11::object blocks, int64_t maxSteps);
pybind11::tuple modelFrequency(PythonModel& model, pybind11::object lines,
                               const std::string& operand, float lgMin, float lgMax, int points,
                               const std::string& mode);
pybind11::tuple modelTransferFunction(PythonModel& model, const std::string& operand,
                                      pybind11::object lines);
pybind11::object optimiseModel(PythonModel& model, int goal, pybind11::object params, int method,
                               pybind11::object interval, pybind11::object evals, int simMethod,
                               pybind11::object tol, pybind11::object step, pybind11::object t0,
                               pybind11::object tk, int64_t maxSteps);

}  // namespace trox
