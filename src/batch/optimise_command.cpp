// optimise MODEL: the search of the optimisation screen's F3, its progress as
// CSV lines, and the model with the best values written back.
#include <cmath>
#include <cstdint>

#include "batch/argument_fields.h"
#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"
#include "batch/optimisation_job.h"
#include "batch/progress_line.h"
#include "batch/simulation_options.h"
#include "engine/engine.h"
#include "model/model_store.h"

namespace trox {
namespace {

// A whole-text integer from 1 to 32767; 0 for anything else.
int16_t positiveWord(const std::string& text) {
  long number = 0;
  if (!parseWholeInteger(text, number) || number < 1 || number > INT16_MAX) return 0;
  return static_cast<int16_t>(number);
}

// "BLOCK:INDEX:MIN:MAX" naming a parameter the model has, with finite bounds
// in order; false with the reason.
bool parseParam(Engine& engine, const std::string& text, OptParamEntry& entry, std::string& why) {
  const std::vector<std::string> fields = splitFields(text, ':');
  if (fields.size() != 4) {
    why = "is not BLOCK:INDEX:MIN:MAX";
    return false;
  }
  entry.block = positiveWord(fields[0]);
  entry.paramIndex = positiveWord(fields[1]);
  const bool bounds =
      parseFiniteFloat(fields[2], entry.minimum) && parseFiniteFloat(fields[3], entry.maximum);
  why = optParamProblem(engine, entry);
  if (why.empty() && !bounds) why = "needs finite bounds MIN <= MAX";
  return why.empty();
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
  OptimisationJob job;
  for (const std::string& text : options.params) {
    OptParamEntry entry;
    std::string why;
    if (!parseParam(engine, text, entry, why))
      return usageError(err, "--param " + text + " " + why);
    job.params.push_back(entry);
  }
  job.goal = options.goal;
  job.method = options.method;
  job.interval = options.interval;
  job.evalsAllowed = options.evals ? *options.evals : -1;
  if (!setUpOptimisation(engine, job)) {
    printEngineError(err, session.host, "model refused by preparation");
    return exitModel;
  }
  session.host.evaluationRows = &out;
  out << "evaluation,goal,best\n";
  startProgress(options.progress);
  if (options.progress) session.host.progress = BatchHost::Progress::evaluations;
  const SearchOutcome outcome = runOptimisationJob(engine);
  session.host.progress = BatchHost::Progress::none;
  endProgress();
  session.host.evaluationRows = nullptr;

  out << "best";
  const OptimisationRun& run = engine.optimisationRun;
  for (int i = 0; i < run.n; ++i) out << "," << csvNumber(run.best[i]);
  out << "\n";
  switch (outcome) {
    case SearchOutcome::overflow:
      printEngineError(err, session.host, "block output overflow ended the search");
      return exitRun;
    case SearchOutcome::stepBudgetSpent:
      err << "error 0: the search was stopped after " << options.simulation.maxSteps
          << " integration steps (--max-steps)\n";
      return exitRun;
    case SearchOutcome::stepFailure:
      printEngineError(err, session.host, "step size failure ended the search");
      return exitRun;
    default:
      // Only a search that ended well leaves its model behind.
      return options.save.empty() ? exitSuccess : writeModelArgument(engine, options.save, err);
  }
}

}  // namespace trox
