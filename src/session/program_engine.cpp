// The program's one engine instance.
#include "session/program_engine.h"

#include <memory>

namespace trox {
namespace {

EngineHost quietHost;
std::unique_ptr<Engine> instance;

}  // namespace

Engine& programEngine() {
  if (!instance) instance = std::make_unique<Engine>(quietHost);
  return *instance;
}

void startProgramEngine(EngineHost& host) { instance = std::make_unique<Engine>(host); }

}  // namespace trox
