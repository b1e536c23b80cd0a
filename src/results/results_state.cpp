// The one instance of the result screen's state.
#include "results/results_state.h"

#include "model/model_store.h"

namespace trox {

ResultsState results;

void resetResults() { results = ResultsState{}; }

void renumberResultScreens(int n) {
  if (results.pickBlock > n) --results.pickBlock;
  int kept = 0;
  for (int j = 0; j < results.tableColumnCount; ++j) {
    const int16_t column = renumberedReference(results.tableColumns[j], n);
    if (column != 0) results.tableColumns[kept++] = column;
  }
  results.tableColumnCount = kept;
}

}  // namespace trox
