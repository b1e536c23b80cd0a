#include "sim/prepare.h"
namespace trox {
PreparedModel preparedModel;
void resetPreparedModel() { preparedModel = PreparedModel{}; }
bool prepareModel() { return false; }
bool transferDegrees(const float*, int, int& nb, int& na) { nb = na = 0; return false; }
int blockStateCount(int, const float*, int) { return 0; }
bool readyByType(int, const float*, int) { return false; }
}  // namespace trox
