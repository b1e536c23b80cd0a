// Fixtures of the result presentation tests: a clean engine, screen and result state, and a
// result store filled in code.
#pragma once

#include <initializer_list>
#include <vector>

namespace trox {

// Engine, graphics (640 x 200 started), result state and disk store back to their start.
void resetResultsForTest();
// A recorded run of these series (one per block, all the same length) from t0 with the
// record interval dt, as if the run had made them; the model gets that many gain blocks.
void fillResults(const std::vector<std::vector<float>>& series, float t0, float dt);

}  // namespace trox
