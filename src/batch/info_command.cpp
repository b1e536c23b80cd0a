// info MODEL: the model as JSON with its evaluation order and state count.
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"
#include "batch/model_json.h"
#include "sim/prepare.h"

namespace trox {

int runInfo(const std::string& model, std::ostream& out, std::ostream& err) {
  if (!loadModelArgument(model, err)) return exitModel;
  if (!prepareModel()) {
    printEngineError(err, "model refused by preparation");
    return exitModel;
  }
  Json document = modelJson();
  Json order = Json::array();
  for (const OrderEntry& entry : preparedModel.evalOrder) order.push_back(entry.block);
  document["order"] = std::move(order);
  document["stateCount"] = preparedModel.stateCount;
  out << modelJsonText(document);
  return exitSuccess;
}

}  // namespace trox
