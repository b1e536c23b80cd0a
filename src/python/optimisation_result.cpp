// Building trox.Optimisation from the rows of a search.
#include "python/optimisation_result.h"

#include <algorithm>

namespace trox {
namespace py = pybind11;

OptimisationResult optimisationResult(const std::vector<OptimisationRow>& rows,
                                      const std::vector<float>& best, float bestValue) {
  const auto count = static_cast<py::ssize_t>(rows.size());
  OptimisationResult result;
  result.evaluations = py::array_t<int32_t>(count);
  result.goal = py::array_t<float>(count);
  result.bestSoFar = py::array_t<float>(count);
  for (py::ssize_t i = 0; i < count; ++i) {
    result.evaluations.mutable_at(i) = rows[std::size_t(i)].evaluation;
    result.goal.mutable_at(i) = rows[std::size_t(i)].goal;
    result.bestSoFar.mutable_at(i) = rows[std::size_t(i)].best;
  }
  result.best = py::array_t<float>(static_cast<py::ssize_t>(best.size()));
  std::copy(best.begin(), best.end(), result.best.mutable_data());
  result.bestValue = bestValue;
  return result;
}

}  // namespace trox
