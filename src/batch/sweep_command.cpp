// sweep MODEL: a grid of parameter values, each point a simulate or optimise run in a process of
// its own (at most --jobs at once) with its result in a file of its own, and DIR/index.csv with
// one line per point. --list prints the command of every point instead, so that other machines
// can run them; --collect writes the index once they ran.
//
// A point's process is this program again (/proc/self/exe, the arguments as argv, no shell):
// `sweep ... --point K` writes point-K.<ext> and point-K.status (the run's exit code and error
// line). The index is written from the status files in point order and they are removed, so
// the folder holds the same bytes however many processes ran and in whatever order they ended.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"
#include "batch/progress_line.h"
#include "batch/simulation_options.h"
#include "engine/engine.h"
#include "model/model_store.h"

extern char** environ;

namespace trox {
namespace {

namespace fs = std::filesystem;

constexpr int64_t maxPoints = 1000000;

// One --param of the grid: a model parameter and the values it takes.
struct Axis {
  int block = 0;
  int index = 0;
  std::string text;  // as given, for the point commands
  std::vector<float> values;
};

struct Grid {
  std::vector<Axis> axes;  // the last one varies fastest
  int64_t points = 1;
  int nameWidth = 4;  // digits of the point numbers in the file names
};

bool parseFloat(const std::string& text, float& value) {
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

bool parseInteger(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, separator)) items.push_back(item);
  if (!text.empty() && text.back() == separator) items.emplace_back();
  return items;
}

// "BLOCK:INDEX:V1,V2,..." or "BLOCK:INDEX:FROM:TO:COUNT" against the model in memory.
bool parseAxis(Engine& engine, const std::string& text, Axis& axis, std::string& why) {
  const std::vector<std::string> fields = split(text, ':');
  if (fields.size() != 3 && fields.size() != 5) {
    why = "is neither BLOCK:INDEX:V1,V2,... nor BLOCK:INDEX:FROM:TO:COUNT";
    return false;
  }
  long block = 0, index = 0;
  if (!parseInteger(fields[0], block) || block < 1 || block > blockCount(engine)) {
    why = "names no block of the model";
    return false;
  }
  if (!parseInteger(fields[1], index) || index < 1 ||
      index > getBlock(engine, static_cast<int>(block)).paramCount()) {
    why = "names no parameter of block " + fields[0];
    return false;
  }
  axis.block = static_cast<int>(block);
  axis.index = static_cast<int>(index);
  axis.text = text;
  if (fields.size() == 3) {
    for (const std::string& item : split(fields[2], ',')) {
      float value = 0;
      if (!parseFloat(item, value)) {
        why = "has a value that is not a finite number";
        return false;
      }
      axis.values.push_back(value);
    }
    return true;
  }
  float from = 0, to = 0;
  long count = 0;
  if (!parseFloat(fields[2], from) || !parseFloat(fields[3], to)) {
    why = "needs finite numbers FROM and TO";
    return false;
  }
  if (!parseInteger(fields[4], count) || count < 1 || count > maxPoints) {
    why = "needs a COUNT of 1 to " + std::to_string(maxPoints);
    return false;
  }
  // Each value from its own index, the last one exactly TO: no error adds up along the axis.
  for (long i = 0; i < count; ++i) {
    const double share = count == 1 ? 0.0 : double(i) / double(count - 1);
    axis.values.push_back(i == count - 1 && count > 1
                              ? to
                              : static_cast<float>(double(from) + (double(to) - double(from)) * share));
  }
  return true;
}

// Loads the model and reads the grid; the exit code of a refusal, else exitSuccess.
int readGrid(const SweepOptions& options, Grid& grid, std::ostream& err) {
  BatchSession session;
  Engine& engine = session.engine;
  if (!applySimulationOptions(engine, options.simulate.simulation, err)) return exitUsage;
  if (!loadModelArgument(engine, options.model, err)) return exitModel;
  for (const std::string& text : options.axes) {
    Axis axis;
    std::string why;
    if (!parseAxis(engine, text, axis, why)) return usageError(err, "--param " + text + " " + why);
    grid.points *= int64_t(axis.values.size());
    if (grid.points > maxPoints) {
      return usageError(err, "the grid has more than " + std::to_string(maxPoints) + " points");
    }
    grid.axes.push_back(std::move(axis));
  }
  grid.nameWidth = std::max<int>(4, int(std::to_string(grid.points).size()));
  if (options.point > grid.points) {
    return usageError(err, "--point must be 1.." + std::to_string(grid.points));
  }
  return exitSuccess;
}

std::vector<ParamValue> pointValues(const Grid& grid, int64_t point) {
  std::vector<ParamValue> values(grid.axes.size());
  int64_t rest = point - 1;
  for (std::size_t a = grid.axes.size(); a-- > 0;) {
    const Axis& axis = grid.axes[a];
    const auto count = int64_t(axis.values.size());
    values[a] = ParamValue{axis.block, axis.index, axis.values[std::size_t(rest % count)]};
    rest /= count;
  }
  return values;
}

std::string pointStem(const Grid& grid, int64_t point) {
  std::string number = std::to_string(point);
  return "point-" + std::string(std::size_t(grid.nameWidth) - number.size(), '0') + number;
}

std::string resultName(const SweepOptions& options, const Grid& grid, int64_t point) {
  const bool json = !options.optimise && options.simulate.format == "json";
  return pointStem(grid, point) + (json ? ".json" : ".csv");
}

// The arguments after the program name of the command that runs one point.
std::vector<std::string> pointArguments(const SweepOptions& options, int64_t point) {
  std::vector<std::string> args{"sweep", options.model, "--out", options.outDir};
  for (const std::string& axis : options.axes) args.insert(args.end(), {"--param", axis});
  const SimulationOptions& sim = options.simulate.simulation;
  if (sim.method) args.insert(args.end(), {"--method", std::to_string(*sim.method)});
  if (sim.tolerance) args.insert(args.end(), {"--tol", csvNumber(*sim.tolerance)});
  if (sim.step) args.insert(args.end(), {"--step", csvNumber(*sim.step)});
  if (sim.t0) args.insert(args.end(), {"--t0", csvNumber(*sim.t0)});
  if (sim.tK) args.insert(args.end(), {"--tk", csvNumber(*sim.tK)});
  if (sim.maxSteps != SimulationOptions{}.maxSteps) {
    args.insert(args.end(), {"--max-steps", std::to_string(sim.maxSteps)});
  }
  if (options.optimise) {
    const OptimiseOptions& opt = options.optimiseRun;
    args.insert(args.end(), {"--goal", std::to_string(opt.goal)});
    for (const std::string& p : opt.params) args.insert(args.end(), {"--opt-param", p});
    if (opt.method != OptimiseOptions{}.method) {
      args.insert(args.end(), {"--opt-method", std::to_string(opt.method)});
    }
    if (opt.interval) args.insert(args.end(), {"--interval", csvNumber(*opt.interval)});
    if (opt.evals) args.insert(args.end(), {"--evals", std::to_string(*opt.evals)});
  } else {
    const SimulateOptions& simulate = options.simulate;
    if (simulate.points != SimulateOptions{}.points) {
      args.insert(args.end(), {"--points", std::to_string(simulate.points)});
    }
    if (!simulate.blocks.empty()) args.insert(args.end(), {"--blocks", simulate.blocks});
    if (simulate.format != SimulateOptions{}.format) {
      args.insert(args.end(), {"--format", simulate.format});
    }
  }
  args.insert(args.end(), {"--point", std::to_string(point)});
  return args;
}

// A word the shell reads back as the same single argument.
std::string shellQuoted(const std::string& word) {
  const std::string safe = "@%+=:,./-_";
  bool plain = !word.empty();
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && safe.find(c) == std::string::npos) {
      plain = false;
    }
  }
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool writeFile(const fs::path& path, const std::string& bytes, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  file.close();
  if (!file) err << "error: cannot write " << path.string() << "\n";
  return bool(file);
}

bool makeOutDir(const SweepOptions& options, std::ostream& err) {
  std::error_code failed;
  fs::create_directories(options.outDir, failed);
  if (failed) err << "error: cannot create " << options.outDir << ": " << failed.message() << "\n";
  return !failed;
}

// Runs one point here and writes its result and status files.
int runPoint(const SweepOptions& options, const Grid& grid, std::ostream& err) {
  if (!makeOutDir(options, err)) return exitSweep;
  std::ostringstream result, runErr;
  int code = exitSuccess;
  if (options.optimise) {
    OptimiseOptions run = options.optimiseRun;
    run.model = options.model;
    run.setParams = pointValues(grid, options.point);
    run.simulation = options.simulate.simulation;
    code = runOptimise(run, result, runErr);
  } else {
    SimulateOptions run = options.simulate;
    run.model = options.model;
    run.setParams = pointValues(grid, options.point);
    code = runSimulate(run, result, runErr);
  }
  // Options wrong for every point are the sweep's error, not a result.
  if (code == exitUsage) {
    err << runErr.str();
    return exitUsage;
  }
  const std::string errors = runErr.str();
  const std::string firstLine = errors.substr(0, errors.find('\n'));
  const fs::path dir(options.outDir);
  const bool written =
      writeFile(dir / resultName(options, grid, options.point), result.str(), err) &&
      writeFile(dir / (pointStem(grid, options.point) + ".status"),
                std::to_string(code) + "\n" + firstLine + "\n", err);
  return written ? exitSuccess : exitSweep;
}

void listPoints(const SweepOptions& options, const Grid& grid, std::ostream& out) {
  for (int64_t point = 1; point <= grid.points; ++point) {
    out << shellQuoted(options.program);
    for (const std::string& arg : pointArguments(options, point)) out << " " << shellQuoted(arg);
    out << "\n";
  }
}

// Every point in a process of its own, at most options.jobs at once. The first failing point
// stops the start of further ones; its exit code is returned.
int runPoints(const SweepOptions& options, const Grid& grid, std::ostream& err) {
  std::set<pid_t> running;
  int64_t next = 1, done = 0;
  int failure = exitSuccess;
  startProgress(options.progress);
  for (;;) {
    while (failure == exitSuccess && int(running.size()) < options.jobs && next <= grid.points) {
      std::vector<std::string> args = pointArguments(options, next);
      args.insert(args.begin(), options.program);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      pid_t pid = 0;
      if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        err << "error: cannot start the process of point " << next << "\n";
        failure = exitSweep;
        break;
      }
      running.insert(pid);
      ++next;
    }
    if (running.empty()) break;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    if (running.erase(pid) == 0) continue;
    ++done;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code != exitSuccess && failure == exitSuccess) {
      // A usage error was written by the point itself; anything else is named here.
      if (code != exitUsage) err << "error: a point ended with exit code " << code << "\n";
      failure = code == exitUsage ? exitUsage : exitSweep;
    }
    if (progressDue()) {
      showProgress("sweep: " + std::to_string(done) + " of " + std::to_string(grid.points) +
                   " points");
    }
  }
  endProgress();
  return failure;
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// index.csv from the status files, which are then removed. exitRun when a point's run ended
// with an error.
int writeIndex(const SweepOptions& options, const Grid& grid, std::ostream& err) {
  const fs::path dir(options.outDir);
  std::string index = "point";
  for (const Axis& axis : grid.axes) {
    index += ",b" + std::to_string(axis.block) + "p" + std::to_string(axis.index);
  }
  index += ",exit,error,file\n";
  bool anyError = false;
  for (int64_t point = 1; point <= grid.points; ++point) {
    const fs::path statusPath = dir / (pointStem(grid, point) + ".status");
    std::ifstream status(statusPath);
    std::string code, message;
    if (!std::getline(status, code) || !std::getline(status, message)) {
      err << "error: point " << point << " has not run (no " << statusPath.string() << ")\n";
      return exitSweep;
    }
    anyError = anyError || code != "0";
    index += std::to_string(point);
    for (const ParamValue& value : pointValues(grid, point)) index += "," + csvNumber(value.value);
    index += "," + code + "," + csvField(message) + "," + resultName(options, grid, point) + "\n";
  }
  if (!writeFile(dir / "index.csv", index, err)) return exitSweep;
  for (int64_t point = 1; point <= grid.points; ++point) {
    std::error_code ignored;
    fs::remove(dir / (pointStem(grid, point) + ".status"), ignored);
  }
  return anyError ? exitRun : exitSuccess;
}

}  // namespace

int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err) {
  Grid grid;
  const int refused = readGrid(options, grid, err);
  if (refused != exitSuccess) return refused;
  if (options.point > 0) return runPoint(options, grid, err);
  if (options.list) {
    listPoints(options, grid, out);
    return exitSuccess;
  }
  if (!options.collect) {
    if (!makeOutDir(options, err)) return exitSweep;
    const int failure = runPoints(options, grid, err);
    if (failure != exitSuccess) return failure;
  }
  return writeIndex(options, grid, err);
}

}  // namespace trox
