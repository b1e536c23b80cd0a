// The one instance of the result screen's state.
#include "results/results_state.h"

namespace trox {

ResultsState results;

void resetResults() { results = ResultsState{}; }

}  // namespace trox
