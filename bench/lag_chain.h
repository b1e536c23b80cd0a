// The benchmarks' common model: a constant feeding a chain of first-order lags.
#pragma once

#include <cstdint>

#include "model/engine_host.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {

// The program's engine as at start (its host kept); block 1 a constant 1 (type 13), blocks
// 2 .. lags + 1 lags (type 3) of the given gain and time, each fed by the block before.
inline void buildLagChain(int lags, float gain, float lagTime) {
  resetEngine(programEngine());
  BlockNode source;
  source.type = 13;
  source.params = {1};
  appendBlock(programEngine(), source);
  for (int n = 2; n <= lags + 1; ++n) {
    BlockNode lag;
    lag.type = 3;
    lag.input1 = static_cast<int16_t>(n - 1);
    lag.x = static_cast<int16_t>(10 * n);
    lag.params = {gain, lagTime, 0};
    appendBlock(programEngine(), lag);
  }
}

}  // namespace trox
