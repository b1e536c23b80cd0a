// The simulation settings record and the work-vector counts of the methods.
#include "sim/settings.h"

namespace trox {

SimSettings simSettings;

void resetSimSettings() { simSettings = SimSettings{}; }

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
