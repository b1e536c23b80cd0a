// simulate MODEL: a plain new run as F3 of the result screen starts it, and
// the recorded points of the chosen blocks as CSV or JSON.
#include <cstdlib>
#include <sstream>

#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"
#include "batch/model_json.h"
#include "batch/progress_line.h"
#include "batch/simulation_job.h"
#include "batch/simulation_options.h"
#include "engine/engine.h"
#include "model/model_store.h"
#include "sim/recording.h"
#include "sim/run.h"

namespace trox {
namespace {

// "1,3,..." as block numbers of the model; false on anything else.
bool parseBlockList(Engine& engine, const std::string& text, std::vector<int>& blocks) {
  if (text.empty()) {
    for (int n = 1; n <= blockCount(engine); ++n) blocks.push_back(n);
    return true;
  }
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || n < 1 || n > blockCount(engine)) return false;
    blocks.push_back(static_cast<int>(n));
  }
  return !blocks.empty() && text.back() != ',';
}

void writeCsv(Engine& engine, std::ostream& out, const std::vector<int>& blocks, int rows) {
  out << "t";
  for (int n : blocks) out << ",b" << n;
  out << "\n";
  for (int i = 0; i < rows; ++i) {
    out << csvNumber(recordedPointTime(engine, i));
    for (int n : blocks) {
      int count = 0;
      out << "," << csvNumber(resultColumn(engine, n, count)[i]);
    }
    out << "\n";
  }
}

void writeJson(Engine& engine, std::ostream& out, const std::vector<int>& blocks, int rows) {
  out << "{\"t\":[";
  for (int i = 0; i < rows; ++i)
    out << (i > 0 ? "," : "") << floatJson(recordedPointTime(engine, i)).dump();
  out << "],\"blocks\":{";
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    int count = 0;
    const float* series = resultColumn(engine, blocks[k], count);
    out << (k > 0 ? "," : "") << "\"" << blocks[k] << "\":[";
    for (int i = 0; i < rows; ++i) out << (i > 0 ? "," : "") << floatJson(series[i]).dump();
    out << "]";
  }
  out << "},\"runError\":" << engine.runState.runError << "}\n";
}

}  // namespace

int runSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
  BatchSession session;
  Engine& engine = session.engine;
  if (!applySimulationOptions(engine, options.simulation, err)) return exitUsage;
  if (!loadModelArgument(engine, options.model, err)) return exitModel;
  if (!setModelParams(engine, options.setParams, err)) return exitUsage;
  std::vector<int> blocks;
  if (!parseBlockList(engine, options.blocks, blocks)) {
    return usageError(err, "--blocks must list block numbers 1.." +
                               std::to_string(blockCount(engine)) + ", separated by commas");
  }
  startProgress(options.progress);
  if (options.progress) {
    session.host.progress = BatchHost::Progress::simulatedTime;
    session.host.progressEngine = &engine;
  }
  const RunOutcome outcome = runFreshSimulation(engine, options.points);
  session.host.progress = BatchHost::Progress::none;
  endProgress();
  if (outcome == RunOutcome::refused) {
    printEngineError(err, session.host, "model refused by preparation");
    return exitModel;
  }
  if (outcome == RunOutcome::notStarted) {
    printEngineError(err, session.host, "the run could not start");
    return exitRun;
  }

  int rows = 0;
  resultColumn(engine, 1, rows);
  if (options.format == "json") {
    writeJson(engine, out, blocks, rows);
  } else {
    writeCsv(engine, out, blocks, rows);
  }
  const std::string stopTime = csvNumber(engine.runState.simTime);
  switch (outcome) {
    case RunOutcome::overflow:
      printEngineError(err, session.host, "block output overflow, run stopped at t = " + stopTime);
      return exitRun;
    case RunOutcome::stepFailure:
      printEngineError(err, session.host, "step size failure, run stopped at t = " + stopTime);
      return exitRun;
    case RunOutcome::stepBudgetSpent:
      err << "error 0: run stopped after " << options.simulation.maxSteps
          << " integration steps (--max-steps)\n";
      return exitRun;
    default:
      return exitSuccess;
  }
}

}  // namespace trox
