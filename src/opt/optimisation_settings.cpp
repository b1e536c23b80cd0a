// The optimisation settings with their program-start values, and the method names.
#include "opt/optimisation.h"

namespace trox {
namespace {

// "Покоорд. спуск", "Прямой поиск  ", "Монте-Карло   "
constexpr const char* methodNames[3] = {
    "\x8F\xAE\xAA\xAE\xAE\xE0\xA4. \xE1\xAF\xE3\xE1\xAA",
    "\x8F\xE0\xEF\xAC\xAE\xA9 \xAF\xAE\xA8\xE1\xAA  ",
    "\x8C\xAE\xAD\xE2\xA5-\x8A\xA0\xE0\xAB\xAE   ",
};

}  // namespace

OptimisationSettings optimisationSettings;

void resetOptimisationSettings() { optimisationSettings = OptimisationSettings{}; }

const char* optMethodName(int method) {
  if (method < optCoordinateDescent || method > optMonteCarlo) return "";
  return methodNames[method - 1];
}

}  // namespace trox
