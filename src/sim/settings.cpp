// The simulation settings record and the work-vector counts of the methods.
#include "sim/settings.h"

#include "engine/engine.h"

namespace trox {

void resetSimSettings(Engine& engine) { engine.simSettings = SimSettings{}; }

int workVectorCount(int method) {
  switch (method) {
    case methodKuttaMerson:
      return 6;
    case methodFehlberg:
      return 7;
    default:
      return 4;
  }
}

}  // namespace trox
