#include "sim/result_store.h"
namespace trox {
uint64_t resultStoreBytes(int, int) { return 0; }
bool createResultStore(ResultStore&, int, int) { return false; }
void releaseResultStore(ResultStore&) {}
void recordPoint(ResultStore&, int, const float*) {}
void halvePoints(ResultStore&, int) {}
const float* seriesOf(const ResultStore&, int) { return nullptr; }
}  // namespace trox
