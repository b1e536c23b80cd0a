// optimise MODEL: the search of the optimisation screen's F3, its progress as
// CSV lines, and the model with the best values written back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"
#include "batch/progress_line.h"
#include "batch/simulation_options.h"
#include "engine/engine.h"
#include "model/model_store.h"
#include "opt/optimisation.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/run.h"

namespace trox {
namespace {

bool parseNumber(const std::string& text, float& value) {
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

// "BLOCK:INDEX:MIN:MAX" naming a parameter the model has, with finite bounds
// in order; false with the reason.
bool parseParam(Engine& engine, const std::string& text, OptParamEntry& entry, std::string& why) {
  std::vector<std::string> fields;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ':')) fields.push_back(item);
  if (fields.size() != 4 || text.back() == ':') {
    why = "is not BLOCK:INDEX:MIN:MAX";
    return false;
  }
  char* end = nullptr;
  const long block = std::strtol(fields[0].c_str(), &end, 10);
  if (fields[0].empty() || *end != '\0' || block < 1 || block > blockCount(engine)) {
    why = "names no block of the model";
    return false;
  }
  const long index = std::strtol(fields[1].c_str(), &end, 10);
  if (fields[1].empty() || *end != '\0' || index < 1 ||
      index > getBlock(engine, static_cast<int>(block)).paramCount()) {
    why = "names no parameter of block " + fields[0];
    return false;
  }
  if (!parseNumber(fields[2], entry.minimum) || !parseNumber(fields[3], entry.maximum) ||
      !(entry.minimum <= entry.maximum)) {
    why = "needs finite bounds MIN <= MAX";
    return false;
  }
  entry.block = static_cast<int16_t>(block);
  entry.paramIndex = static_cast<int16_t>(index);
  return true;
}

}  // namespace

int runOptimise(const OptimiseOptions& options, std::ostream& out, std::ostream& err) {
  BatchSession session;
  Engine& engine = session.engine;
  if (!applySimulationOptions(engine, options.simulation, err)) return exitUsage;
  if (options.interval && !(std::isfinite(*options.interval) && *options.interval > 0)) {
    return usageError(err, "--interval must be a finite number above 0");
  }
  if (options.method == optMonteCarlo && !options.evals) {
    return usageError(err, "Monte Carlo (--method 3) runs until stopped: give --evals N");
  }
  if (options.params.empty() || options.params.size() > std::size_t(maxOptParams)) {
    return usageError(err, "give 1 to 10 --param BLOCK:INDEX:MIN:MAX");
  }
  if (!loadModelArgument(engine, options.model, err)) return exitModel;
  if (!setModelParams(engine, options.setParams, err)) return exitUsage;
  if (options.goal < 1 || options.goal > blockCount(engine)) {
    return usageError(err,
                      "--goal must be a block number 1.." + std::to_string(blockCount(engine)));
  }
  resetOptimisationSettings(engine);
  OptimisationSettings& settings = engine.optimisationSettings;
  for (const std::string& text : options.params) {
    std::string why;
    if (!parseParam(engine, text, settings.OptParamTable[settings.optParamCount], why)) {
      return usageError(err, "--param " + text + " " + why);
    }
    ++settings.optParamCount;
  }
  settings.goalBlock = static_cast<int16_t>(options.goal);
  settings.optMethod = static_cast<int16_t>(options.method);
  if (options.interval) settings.uncertaintyInterval = *options.interval;

  // The search prepares the model itself, silently on failure; preparing
  // first gives the refusal its error line.
  discardDerivedData(engine);
  if (!prepareModel(engine)) {
    printEngineError(err, session.host, "model refused by preparation");
    return exitModel;
  }
  session.host.evaluationRows = &out;
  engine.optimisationRun.evaluationBudget =
      options.evals ? int32_t(std::min<int64_t>(*options.evals, INT32_MAX)) : -1;
  out << "evaluation,goal,best\n";
  startProgress(options.progress);
  if (options.progress) session.host.progress = BatchHost::Progress::evaluations;
  runOptimisation(engine);
  session.host.progress = BatchHost::Progress::none;
  endProgress();
  session.host.evaluationRows = nullptr;

  out << "best";
  const OptimisationRun& run = engine.optimisationRun;
  for (int i = 0; i < run.n; ++i) out << "," << csvNumber(run.best[i]);
  out << "\n";
  if (!options.save.empty() && !writeModelArgument(engine, options.save, err)) return exitModel;

  if (engine.runState.runError > 0) {
    printEngineError(err, session.host, "block output overflow ended the search");
    return exitRun;
  }
  if (engine.runState.stepBudgetSpent) {
    err << "error 0: the search was stopped after " << options.simulation.maxSteps
        << " integration steps (--max-steps)\n";
    return exitRun;
  }
  if (engine.runState.runError == -1) {
    printEngineError(err, session.host, "step size failure ended the search");
    return exitRun;
  }
  return exitSuccess;
}

}  // namespace trox
