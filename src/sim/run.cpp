#include "sim/run.h"
namespace trox {
RunState runState;
void resetRunState() { runState = RunState{}; }
float* workVector(int) { return nullptr; }
void releaseRunBuffers() {}
void startRun(bool, bool) {}
bool initRun(bool) { return false; }
void runSimulation() {}
void compressGraphs() {}
const float* resultColumn(int, int& rows) { rows = 0; return nullptr; }
void formatElapsedTime(int32_t, char* text, int size) { if (size > 0) text[0] = 0; }
}  // namespace trox
