// The batch commands. Each reads its options, drives the engine exactly as
// the screens do, writes its results to out and its errors to err, and
// returns the process exit code (see batch_output.h).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace trox {

// Simulation settings given on the command line; unset ones keep their defaults.
struct SimulationOptions {
  std::optional<int> method;
  std::optional<float> tolerance;
  std::optional<float> step;
  std::optional<float> t0;
  std::optional<float> tK;
  // Integration steps (key polls) a command may take before it is stopped as
  // if ESC were pressed: no argument can make it run for ever.
  int64_t maxSteps = 100000000;
};

// A model parameter given a value after the model is loaded (a grid point of a sweep).
struct ParamValue {
  int block = 0;
  int index = 0;  // 1-based
  float value = 0;
};

struct SimulateOptions {
  std::string model;
  std::vector<ParamValue> setParams;
  SimulationOptions simulation;
  int points = 100;
  std::string blocks;  // "1,3,..."; empty = every block
  std::string format = "csv";
  bool progress = false;  // the simulated time on standard error while the run goes on
};

struct FreqOptions {
  std::string model;
  std::vector<std::string> lines;
  std::string plot;  // the operand to plot, or
  std::string show;  // the operand whose coefficients to show
  float lgMin = -2;
  float lgMax = 3;
  int points = 551;
  std::string mode = "lfc";
};

struct OptimiseOptions {
  std::string model;
  std::vector<ParamValue> setParams;
  int goal = 0;
  std::vector<std::string> params;  // "BLOCK:INDEX:MIN:MAX"
  int method = 1;
  std::optional<float> interval;
  std::optional<int64_t> evals;
  SimulationOptions simulation;
  std::string save;
  bool progress = false;  // evaluations and the best value on standard error
};

// A grid of simulate or optimise runs, each run in a process of its own.
struct SweepOptions {
  std::string model;
  std::vector<std::string> axes;  // "BLOCK:INDEX:V1,V2,..." or "BLOCK:INDEX:FROM:TO:COUNT"
  std::string outDir;
  int jobs = 1;              // processes at once on this machine
  bool list = false;         // print one command per point instead of running them
  bool collect = false;      // write index.csv from the points' status files
  int point = 0;             // run this point alone (1-based); 0 = the whole grid
  bool optimise = false;     // each point is an optimise run (a goal was given)
  SimulateOptions simulate;  // the run options of each point (the model is the sweep's)
  OptimiseOptions optimiseRun;
  std::string program;    // how the listed commands name trox-batch (argv[0])
  bool progress = false;  // points done on standard error
};

int runConvert(const std::string& in, const std::string& out, std::ostream& err);
int runInfo(const std::string& model, std::ostream& out, std::ostream& err);
int runSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);
int runFreq(const FreqOptions& options, std::ostream& out, std::ostream& err);
int runOptimise(const OptimiseOptions& options, std::ostream& out, std::ostream& err);
int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace trox
