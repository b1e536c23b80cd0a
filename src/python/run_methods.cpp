// trox.Model: simulation, frequency analysis and optimisation, through the
// same work functions as trox-batch.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/frequency_job.h"
#include "batch/optimisation_job.h"
#include "batch/simulation_job.h"
#include "batch/simulation_options.h"
#include "engine/engine.h"
#include "model/model_store.h"
#include "python/methods.h"
#include "python/optimisation_result.h"
#include "python/python_errors.h"
#include "sim/recording.h"
#include "sim/run.h"

namespace trox {
namespace py = pybind11;
namespace {

constexpr int maxPoints = 500;

std::optional<float> optionalReal(const py::object& value) {
  if (value.is_none()) return std::nullopt;
  return value.cast<float>();
}

SimulationOptions simulationOptions(int method, const py::object& tol, const py::object& step,
                                    const py::object& t0, const py::object& tk, int64_t maxSteps) {
  SimulationOptions options;
  options.method = method;
  options.tolerance = optionalReal(tol);
  options.step = optionalReal(step);
  options.t0 = optionalReal(t0);
  options.tK = optionalReal(tk);
  options.maxSteps = maxSteps;
  return options;
}

// Puts the options into the engine; the usage problem ("" when none), with the
// option names of Python.
std::string applyOptions(Engine& engine, const SimulationOptions& options) {
  std::ostringstream err;
  if (applySimulationOptions(engine, options, err)) return "";
  std::string text = errorText(err.str());
  for (const auto& [batch, python] : {std::pair{"--max-steps", "max_steps"},
                                      {"--method", "method"},
                                      {"--tol", "tol"},
                                      {"--step", "step"},
                                      {"--t0", "t0"},
                                      {"--tk", "tk"}}) {
    for (std::size_t at = text.find(batch); at != std::string::npos; at = text.find(batch)) {
      text.replace(at, std::string(batch).size(), python);
    }
  }
  return text;
}

// What the engine reported when a run stopped or a model was refused.
struct EngineReport {
  int error = 0;
  int block = 0;
  float time = 0;
};

EngineReport engineReport(const Engine& engine, const PythonHost& host) {
  const RunState& run = engine.runState;
  EngineReport report;
  report.error = host.lastError;
  report.block = run.runError > 0 ? run.runError : host.shownBlock;
  report.time = run.simTime;
  return report;
}

std::string stopText(RunOutcome outcome, const EngineReport& report) {
  switch (outcome) {
    case RunOutcome::overflow:
      return "block " + std::to_string(report.block) +
             " output overflow, run stopped at t = " + csvNumber(report.time);
    case RunOutcome::stepFailure:
      return "step size failure, run stopped at t = " + csvNumber(report.time);
    case RunOutcome::stepBudgetSpent:
      return "run stopped after max_steps integration steps";
    case RunOutcome::notStarted:
      return "the run could not start (error " + std::to_string(report.error) + ")";
    default:
      return "";
  }
}

py::array_t<float> floatArray(const std::vector<float>& values, std::vector<py::ssize_t> shape) {
  py::array_t<float> array(shape);
  std::copy(values.begin(), values.end(), array.mutable_data());
  return array;
}

std::vector<std::string> lineList(const py::object& lines) {
  if (lines.is_none()) return {};
  if (py::isinstance<py::str>(lines)) return {lines.cast<std::string>()};
  return lines.cast<std::vector<std::string>>();
}

// The analysis as the frequency screen runs it: the lines, then the last one.
struct Analysis {
  bool noTransferFunctions = false;
  std::string failedLine;  // the line the language refused, if any
  CommandOutcome outcome;
};

Analysis analyse(Engine& engine, const std::vector<std::string>& lines, const std::string& last) {
  Analysis analysis;
  if (!openFrequencyAnalysis(engine)) {
    analysis.noTransferFunctions = true;
    return analysis;
  }
  for (const std::string& line : lines) {
    analysis.outcome = typeCommandLine(engine, line);
    if (analysis.outcome.kind == commandError) {
      analysis.failedLine = line;
      return analysis;
    }
  }
  analysis.outcome = typeCommandLine(engine, last);
  if (analysis.outcome.kind == commandError) analysis.failedLine = last;
  return analysis;
}

// Raises for an analysis that gave no function of the wanted kind.
void checkAnalysis(const Analysis& analysis, CommandKind wanted, const std::string& operand) {
  if (analysis.noTransferFunctions) {
    raiseModelError("the model has no block with a transfer function", "prepare", 0, 15);
  }
  const CommandOutcome& outcome = analysis.outcome;
  if (outcome.kind == commandError) {
    std::string message =
        "error " + std::to_string(outcome.errorCode) + ": line \"" + analysis.failedLine + "\"";
    if (outcome.marked) {
      message +=
          " at position " + std::to_string(outcome.errorPosition) + " of \"" + outcome.text + "\"";
    }
    raiseLanguageError(message, outcome.errorCode, outcome.marked ? outcome.errorPosition : 0,
                       analysis.failedLine, outcome.text);
  }
  if (outcome.kind != wanted) raiseValueError("\"" + operand + "\" is not an operand");
}

ResponseMode responseMode(const std::string& mode) {
  if (mode == "lfc") return responseLfc;
  if (mode == "nyquist") return responseNyquist;
  raiseValueError("mode must be \"lfc\" or \"nyquist\"");
}

OptParamEntry optParam(const py::handle& item) {
  const py::tuple fields = py::reinterpret_borrow<py::object>(item).cast<py::tuple>();
  if (fields.size() != 4) raiseValueError("a parameter is (block, index, minimum, maximum)");
  OptParamEntry entry;
  const int block = fields[0].cast<int>();
  const int index = fields[1].cast<int>();
  entry.block = static_cast<int16_t>(block < 1 || block > INT16_MAX ? 0 : block);
  entry.paramIndex = static_cast<int16_t>(index < 1 || index > INT16_MAX ? 0 : index);
  entry.minimum = fields[2].cast<float>();
  entry.maximum = fields[3].cast<float>();
  return entry;
}

}  // namespace

py::tuple simulateModel(PythonModel& model, int method, py::object tol, py::object step,
                        py::object t0, py::object tk, int points, py::object blocks,
                        int64_t maxSteps) {
  const SimulationOptions options = simulationOptions(method, tol, step, t0, tk, maxSteps);
  if (points < 2 || points > maxPoints) raiseValueError("points must be 2 to 500");
  std::optional<std::vector<int>> chosen;
  if (!blocks.is_none()) chosen = blocks.cast<std::vector<int>>();

  struct Run {
    std::string usage;
    RunOutcome outcome = RunOutcome::completed;
    EngineReport report;
    std::vector<int> numbers;
    int rows = 0;
    std::vector<float> t, y;
  };
  const Run run = withEngine(model, [&](Engine& engine, PythonHost& host) {
    Run r;
    r.usage = applyOptions(engine, options);
    if (!r.usage.empty()) return r;
    const int count = blockCount(engine);
    if (chosen) {
      r.numbers = *chosen;
      for (int n : r.numbers) {
        if (n < 1 || n > count)
          r.usage = "blocks must be block numbers 1.." + std::to_string(count);
      }
      if (r.numbers.empty()) r.usage = "blocks must name at least one block";
      if (!r.usage.empty()) return r;
    } else {
      for (int n = 1; n <= count; ++n) r.numbers.push_back(n);
    }
    r.outcome = runFreshSimulation(engine, points);
    r.report = engineReport(engine, host);
    if (r.outcome == RunOutcome::refused || r.outcome == RunOutcome::notStarted) return r;
    resultColumn(engine, 1, r.rows);
    for (int i = 0; i < r.rows; ++i) r.t.push_back(recordedPointTime(engine, i));
    for (int n : r.numbers) {
      int rows = 0;
      const float* series = resultColumn(engine, n, rows);
      r.y.insert(r.y.end(), series, series + r.rows);
    }
    return r;
  });
  if (!run.usage.empty()) raiseValueError(run.usage);
  if (run.outcome == RunOutcome::refused) raisePrepareError(run.report.error, run.report.block);
  const py::array_t<float> t = floatArray(run.t, {run.rows});
  const py::array_t<float> y =
      floatArray(run.y, {static_cast<py::ssize_t>(run.numbers.size()), run.rows});
  if (run.outcome != RunOutcome::completed) {
    raiseRunError(stopText(run.outcome, run.report), run.report.error, run.report.block,
                  run.report.time, t, y, py::none());
  }
  return py::make_tuple(t, y);
}

py::tuple modelFrequency(PythonModel& model, py::object lines, const std::string& operand,
                         float lgMin, float lgMax, int points, const std::string& mode) {
  if (!std::isfinite(lgMin) || !std::isfinite(lgMax))
    raiseValueError("lg_min and lg_max must be finite");
  if (points < 2 || points > maxResponsePoints) raiseValueError("points must be 2 to 551");
  const ResponseMode responseKind = responseMode(mode);
  const std::vector<std::string> typed = lineList(lines);
  struct Frequency {
    Analysis analysis;
    bool responded = false;
    FrequencyResponse response;
    std::vector<float> omegas = std::vector<float>(maxResponsePoints);
  };
  const auto frequency = withEngine(model, [&](Engine& engine, PythonHost&) {
    auto f = std::make_unique<Frequency>();
    f->analysis = analyse(engine, typed, "L=" + operand);
    if (f->analysis.outcome.kind == commandPlot && !f->analysis.noTransferFunctions) {
      f->responded = responseOnGrid(engine, f->analysis.outcome.function, lgMin, lgMax, points,
                                    responseKind, f->response, f->omegas.data());
    }
    return f;
  });
  checkAnalysis(frequency->analysis, commandPlot, operand);
  if (!frequency->responded) raiseValueError("no frequency response over this range");
  const FrequencyResponse& response = frequency->response;
  const std::vector<float> omegas(frequency->omegas.begin(),
                                  frequency->omegas.begin() + response.count);
  const std::vector<float> first(response.first.begin(), response.first.begin() + response.count);
  const std::vector<float> second(response.second.begin(),
                                  response.second.begin() + response.count);
  return py::make_tuple(floatArray(omegas, {response.count}), floatArray(first, {response.count}),
                        floatArray(second, {response.count}));
}

py::tuple modelTransferFunction(PythonModel& model, const std::string& operand, py::object lines) {
  const std::vector<std::string> typed = lineList(lines);
  const Analysis analysis = withEngine(
      model, [&](Engine& engine, PythonHost&) { return analyse(engine, typed, operand + "=?"); });
  checkAnalysis(analysis, commandShow, operand);
  const TransferFunction& w = analysis.outcome.function;
  return py::make_tuple(
      floatArray(std::vector<float>(w.num.begin(), w.num.begin() + w.numCount), {w.numCount}),
      floatArray(std::vector<float>(w.den.begin(), w.den.begin() + w.denCount), {w.denCount}));
}

py::object optimiseModel(PythonModel& model, int goal, py::object params, int method,
                         py::object interval, py::object evals, int simMethod, py::object tol,
                         py::object step, py::object t0, py::object tk, int64_t maxSteps) {
  const SimulationOptions options = simulationOptions(simMethod, tol, step, t0, tk, maxSteps);
  OptimisationJob job;
  job.goal = goal;
  job.method = method;
  job.interval = optionalReal(interval);
  job.evalsAllowed = evals.is_none() ? -1 : evals.cast<int64_t>();
  for (const py::handle item : params) job.params.push_back(optParam(item));
  if (method < optCoordinateDescent || method > optMonteCarlo)
    raiseValueError("method must be 1, 2 or 3");
  if (job.interval && !(std::isfinite(*job.interval) && *job.interval > 0)) {
    raiseValueError("interval must be a finite number above 0");
  }
  if (method == optMonteCarlo && evals.is_none()) {
    raiseValueError("Monte Carlo (method 3) runs until stopped: give evals");
  }
  if (!evals.is_none() && job.evalsAllowed < 0) raiseValueError("evals must be at least 0");
  if (job.params.empty() || job.params.size() > std::size_t(maxOptParams)) {
    raiseValueError("give 1 to 10 params (block, index, minimum, maximum)");
  }

  struct Search {
    std::string usage;
    bool refused = false;
    SearchOutcome outcome = SearchOutcome::completed;
    EngineReport report;
    std::vector<OptimisationRow> rows;
    std::vector<float> best;
    float bestValue = 0;
  };
  const Search search = withEngine(model, [&](Engine& engine, PythonHost& host) {
    Search s;
    s.usage = applyOptions(engine, options);
    if (!s.usage.empty()) return s;
    if (job.goal < 1 || job.goal > blockCount(engine)) {
      s.usage = "goal must be a block number 1.." + std::to_string(blockCount(engine));
      return s;
    }
    for (const OptParamEntry& entry : job.params) {
      const std::string problem = optParamProblem(engine, entry);
      if (!problem.empty()) {
        s.usage = "parameter (" + std::to_string(entry.block) + ", " +
                  std::to_string(entry.paramIndex) + ") " + problem;
        return s;
      }
    }
    if (!setUpOptimisation(engine, job)) {
      s.refused = true;
      s.report = engineReport(engine, host);
      return s;
    }
    s.outcome = runOptimisationJob(engine);
    s.report = engineReport(engine, host);
    s.rows = host.rows;
    const OptimisationRun& run = engine.optimisationRun;
    s.best.assign(run.best.begin(), run.best.begin() + run.n);
    s.bestValue = run.bestValue;
    return s;
  });
  if (!search.usage.empty()) raiseValueError(search.usage);
  if (search.refused) {
    raisePrepareError(search.report.error, search.report.block);
  }
  py::object result = py::cast(optimisationResult(search.rows, search.best, search.bestValue));
  switch (search.outcome) {
    case SearchOutcome::overflow:
      raiseRunError(
          "block " + std::to_string(search.report.block) + " output overflow ended the search",
          search.report.error, search.report.block, search.report.time, py::none(), py::none(),
          result);
    case SearchOutcome::stepFailure:
      raiseRunError("step size failure ended the search", search.report.error, 0,
                    search.report.time, py::none(), py::none(), result);
    case SearchOutcome::stepBudgetSpent:
      raiseRunError("the search was stopped after max_steps integration steps", 0, 0,
                    search.report.time, py::none(), py::none(), result);
    default:
      return result;
  }
}

}  // namespace trox
