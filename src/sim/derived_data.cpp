// discardDerivedData: every model change goes through here.
#include "sim/derived_data.h"

#include "model/model_store.h"
#include "sim/prepare.h"
#include "sim/run.h"

namespace trox {

DerivedDataHooks derivedDataHooks;

// The flags and the count are reset before the storage goes, so nothing is still marked as valid
// once its data has been released.
void discardDerivedData() {
  modelStore.modelChanged = true;
  modelStore.modelSaved = false;
  preparedModel.modelPrepared = false;
  runState.runStarted = false;
  runState.recordedCount = 0;
  resetPreparedModel();
  releaseRunBuffers();
  if (derivedDataHooks.discardFrequencyData != nullptr) derivedDataHooks.discardFrequencyData();
}

}  // namespace trox
