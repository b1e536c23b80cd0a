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

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"
#include "batch/progress_line.h"
#include "batch/sweep_grid.h"
#include "platform/files.h"

extern char** environ;

namespace trox {
namespace {

namespace fs = std::filesystem;

std::string resultName(const SweepOptions& options, const SweepGrid& grid, int64_t point) {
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
  if (replaceFileContents(path.string(), bytes)) return true;
  err << "error: cannot write " << path.string() << "\n";
  return false;
}

bool makeOutDir(const SweepOptions& options, std::ostream& err) {
  std::error_code failed;
  fs::create_directories(options.outDir, failed);
  if (failed) err << "error: cannot create " << options.outDir << ": " << failed.message() << "\n";
  return !failed;
}

// Runs one point here and writes its result and status files.
int runPoint(const SweepOptions& options, const SweepGrid& grid, std::ostream& err) {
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

void listPoints(const SweepOptions& options, const SweepGrid& grid, std::ostream& out) {
  for (int64_t point = 1; point <= grid.points; ++point) {
    out << shellQuoted(options.program);
    for (const std::string& arg : pointArguments(options, point)) out << " " << shellQuoted(arg);
    out << "\n";
  }
}

// Every point in a process of its own, at most options.jobs at once. The first failing point
// stops the start of further ones; its exit code is returned.
int runPoints(const SweepOptions& options, const SweepGrid& grid, std::ostream& err) {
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
int writeIndex(const SweepOptions& options, const SweepGrid& grid, std::ostream& err) {
  const fs::path dir(options.outDir);
  std::string index = "point";
  for (const SweepAxis& axis : grid.axes) {
    index += ",b" + std::to_string(axis.block) + "p" + std::to_string(axis.index);
  }
  index += ",exit,error,file\n";
  bool anyError = false;
  for (int64_t point = 1; point <= grid.points; ++point) {
    const fs::path statusPath = dir / (pointStem(grid, point) + ".status");
    std::string text;
    std::istringstream status;
    if (readWholeFile(statusPath.string(), text) == WholeFileRead::ok) status.str(text);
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
    removeFile((dir / (pointStem(grid, point) + ".status")).string());
  }
  return anyError ? exitRun : exitSuccess;
}

}  // namespace

int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err) {
  SweepGrid grid;
  const int refused = readSweepGrid(options, grid, err);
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
