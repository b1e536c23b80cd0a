// discardDerivedData and markModelChanged: every model change goes through here.
#include "sim/derived_data.h"

#include "engine/engine.h"

namespace trox {

void discardDerivedData(Engine& engine) {
  engine.preparedModel.modelPrepared = false;
  engine.runState.runStarted = false;
  engine.runState.recordedCount = 0;
  resetPreparedModel(engine);
  releaseRunBuffers(engine);
  engine.tfLabels = TfLabels{};
}

void restartRuns(Engine& engine) { engine.runState.runStarted = false; }

void markModelChanged(Engine& engine) {
  engine.modelStore.modelChanged = true;
  engine.modelStore.modelSaved = false;
  discardDerivedData(engine);
}

}  // namespace trox
