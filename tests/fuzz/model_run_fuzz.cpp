// Short runs of any model the .TRX reader takes, with each of the four methods: the run ends
// (a step budget stands in for ESC), inside its buffers, with every recorded point in place.
#include <span>

#include "engine/engine.h"
#include "fuzz_support.h"
#include "model/model_file.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  if (!decodeModel(std::span<const uint8_t>(data, size), blocks, links)) return 0;
  if (blocks.size() > 200) return 0;  // long models add time, not cases
  for (uint8_t method : {methodKuttaMerson, methodFehlberg, methodRungeKutta, methodEuler}) {
    FuzzHost host;
    Engine engine{host};
    engine.modelStore.blocks = blocks;
    engine.modelStore.links = links;
    engine.simSettings.integrationMethod = method;
    engine.simSettings.tK = 2;
    engine.runState.graphLength = 10;
    engine.runState.stepBudget = 20000;
    if (!prepareModel(engine) || !initRun(engine, true)) continue;
    runSimulation(engine);
    FUZZ_CHECK(engine.runState.pointCount <= 11);
    FUZZ_CHECK(engine.runState.simTime == engine.simSettings.tK || engine.runState.runError != 0);
  }
  return 0;
}
