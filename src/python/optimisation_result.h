// trox.Optimisation: the evaluation sequence and the best point of a search.
#pragma once

#include <pybind11/numpy.h>

#include <cstdint>
#include <vector>

#include "python/python_model.h"

namespace trox {

struct OptimisationResult {
  pybind11::array_t<int32_t> evaluations;  // 1, 2, ... of the counted evaluations
  pybind11::array_t<float> goal;           // the goal value of each
  pybind11::array_t<float> bestSoFar;      // the best goal value after each
  pybind11::array_t<float> best;           // the parameter values of the best evaluation
  float bestValue = 0;                     // 1.0E37 when nothing was counted
};

OptimisationResult optimisationResult(const std::vector<OptimisationRow>& rows,
                                      const std::vector<float>& best, float bestValue);

}  // namespace trox
