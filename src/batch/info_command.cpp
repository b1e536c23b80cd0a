// info MODEL: the model as JSON with its evaluation order and state count.
#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"
#include "batch/model_json.h"
#include "engine/engine.h"
#include "sim/prepare.h"

namespace trox {

int runInfo(const std::string& model, std::ostream& out, std::ostream& err) {
  BatchSession session;
  Engine& engine = session.engine;
  if (!loadModelArgument(engine, model, err)) return exitModel;
  if (!prepareModel(engine)) {
    printEngineError(err, session.host, "model refused by preparation");
    return exitModel;
  }
  Json document = modelJson(engine.modelStore);
  Json order = Json::array();
  for (const OrderEntry& entry : engine.preparedModel.evalOrder) order.push_back(entry.block);
  document["order"] = std::move(order);
  document["stateCount"] = engine.preparedModel.stateCount;
  out << modelJsonText(document);
  return exitSuccess;
}

}  // namespace trox
