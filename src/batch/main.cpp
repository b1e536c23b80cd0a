// trox-batch: the engine from the command line. Parses the arguments and
// hands each subcommand to its implementation.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/progress_line.h"
#include "engine/engine.h"
#include "platform/files.h"
#include "version.h"

namespace {

using trox::SimulationOptions;

// Printed after a usage error; --help gives the whole list of options.
constexpr const char* usageText =
    "usage: trox-batch simulate MODEL [--method 1..4] [--tol X] [--step X] [--t0 X] [--tk X]\n"
    "                           [--points N] [--blocks 1,3,...] [--format csv|json] [--quiet]\n"
    "       trox-batch freq MODEL [--line TEXT]... (--plot OPERAND | --show OPERAND)\n"
    "       trox-batch optimise MODEL --goal N --param BLOCK:INDEX:MIN:MAX... [--method 1..3]\n"
    "                           [--interval X] [--evals N] [--sim-method 1..4] [--save OUT]\n"
    "       trox-batch sweep MODEL --param BLOCK:INDEX:V1,V2,...|BLOCK:INDEX:FROM:TO:COUNT...\n"
    "                           --out DIR [--jobs N | --list | --collect | --point K]\n"
    "                           [simulate options | --goal N --opt-param B:I:MIN:MAX...]\n"
    "       trox-batch convert IN OUT\n"
    "       trox-batch info MODEL\n"
    "       trox-batch --help | --version     (COMMAND --help for its options)\n";

// Raw values of the simulation options; an option counts only when given.
struct SimulationArguments {
  // These zeros never reach the engine as settings: options() copies a value only when its option
  // was given, so a default in SimulationOptions survives when the user stays silent.
  int method = 0;
  float tolerance = 0, step = 0, t0 = 0, tK = 0;
  // Starts from the default in SimulationOptions, which lets options() copy it without asking
  // whether --max-steps was given.
  int64_t maxSteps = SimulationOptions{}.maxSteps;
  // The option pointers are null until add() fills them, so options() may be called only on an
  // object that went through add(), and after parsing.
  CLI::Option* methodOption = nullptr;
  CLI::Option* toleranceOption = nullptr;
  CLI::Option* stepOption = nullptr;
  CLI::Option* t0Option = nullptr;
  CLI::Option* tKOption = nullptr;

  // The integration method is --method for simulate; optimise names it
  // --sim-method, its own --method being the search method.
  void add(CLI::App* command, const char* methodName) {
    // CLI11 keeps references to the members bound here and writes them during parsing, so this
    // object must not move or go out of scope before app.parse() returns.
    methodOption =
        command->add_option(methodName, method, "integration method 1..4")->check(CLI::Range(1, 4));
    toleranceOption = command->add_option("--tol", tolerance, "error tolerance (methods 1, 2)");
    stepOption = command->add_option("--step", step, "fixed step (methods 3, 4)");
    t0Option = command->add_option("--t0", t0, "start time");
    tKOption = command->add_option("--tk", tK, "end time");
    command->add_option("--max-steps", maxSteps, "stop a run after this many integration steps")
        ->check(CLI::Range(int64_t{1}, int64_t{1} << 50));
  }

  // Builds the result from defaults and overlays what was typed. Testing count() instead of the
  // value keeps an explicit --t0 0 distinct from no --t0 at all.
  SimulationOptions options() const {
    SimulationOptions out;
    if (methodOption->count() > 0) out.method = method;
    if (toleranceOption->count() > 0) out.tolerance = tolerance;
    if (stepOption->count() > 0) out.step = step;
    if (t0Option->count() > 0) out.t0 = t0;
    if (tKOption->count() > 0) out.tK = tK;
    out.maxSteps = maxSteps;
    return out;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails like one on a full disk (exit code 5).
  std::signal(SIGXFSZ, SIG_IGN);
  // Model and output names come from the arguments: the host's own names.
  trox::useHostFileNames();
  CLI::App app{"TROX engine from the command line"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("trox-batch ") + trox::troxVersion);
  bool quiet = false;

  trox::SimulateOptions simulate;
  SimulationArguments simulateArguments;
  CLI::App* simulateCommand =
      app.add_subcommand("simulate", "a plain new run, as F3 of the result screen");
  simulateCommand->add_option("MODEL", simulate.model, "model file (.TRX or .json)")->required();
  simulateArguments.add(simulateCommand, "--method");
  simulateCommand->add_option("--points", simulate.points, "recorded points 2..500")
      ->check(CLI::Range(2, 500));
  simulateCommand->add_option("--blocks", simulate.blocks, "block numbers to print, e.g. 1,3");
  simulateCommand->add_option("--format", simulate.format, "csv or json")
      ->check(CLI::IsMember({"csv", "json"}));
  simulateCommand->add_flag("--quiet", quiet, "no progress line on a terminal");

  trox::FreqOptions freq;
  CLI::App* freqCommand =
      app.add_subcommand("freq", "frequency analysis through the command language");
  freqCommand->add_option("MODEL", freq.model, "model file (.TRX or .json)")->required();
  freqCommand->add_option("--line", freq.lines, "a command line, as typed on the screen")
      ->allow_extra_args(false);
  CLI::Option* plotOption = freqCommand->add_option("--plot", freq.plot, "operand to plot");
  CLI::Option* showOption = freqCommand->add_option("--show", freq.show, "operand to show");
  plotOption->excludes(showOption);
  freqCommand->add_option("--lg-min", freq.lgMin,
                          "decimal logarithm of the lowest frequency, -37 to 38");
  freqCommand->add_option("--lg-max", freq.lgMax,
                          "decimal logarithm of the highest frequency, -37 to 38");
  freqCommand->add_option("--points", freq.points, "frequencies 2..551")->check(CLI::Range(2, 551));
  freqCommand->add_option("--mode", freq.mode, "lfc or nyquist")
      ->check(CLI::IsMember({"lfc", "nyquist"}));

  trox::OptimiseOptions optimise;
  SimulationArguments optimiseArguments;
  float interval = 0;
  int64_t evals = 0;
  CLI::App* optimiseCommand = app.add_subcommand("optimise", "parametric optimisation");
  optimiseCommand->add_option("MODEL", optimise.model, "model file (.TRX or .json)")->required();
  optimiseCommand->add_option("--goal", optimise.goal, "goal block")->required();
  optimiseCommand->add_option("--param", optimise.params, "BLOCK:INDEX:MIN:MAX")
      ->required()
      ->allow_extra_args(false);
  optimiseCommand->add_option("--method", optimise.method, "search method 1..3")
      ->check(CLI::Range(1, 3));
  CLI::Option* intervalOption =
      optimiseCommand->add_option("--interval", interval, "interval of uncertainty");
  CLI::Option* evalsOption =
      optimiseCommand->add_option("--evals", evals, "stop after N counted evaluations")
          ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
  optimiseArguments.add(optimiseCommand, "--sim-method");
  optimiseCommand->add_option("--save", optimise.save, "write the model with the best values");
  optimiseCommand->add_flag("--quiet", quiet, "no progress line on a terminal");

  trox::SweepOptions sweep;
  SimulationArguments sweepArguments;
  float sweepInterval = 0;
  int64_t sweepEvals = 0;
  CLI::App* sweepCommand =
      app.add_subcommand("sweep", "a grid of simulate or optimise runs in parallel processes");
  sweepCommand->add_option("MODEL", sweep.model, "model file (.TRX or .json)")->required();
  sweepCommand
      ->add_option("--param", sweep.axes, "BLOCK:INDEX:V1,V2,... or BLOCK:INDEX:FROM:TO:COUNT")
      ->required()
      ->allow_extra_args(false);
  sweepCommand->add_option("--out", sweep.outDir, "folder of index.csv and the results")
      ->required();
  CLI::Option* jobsOption = sweepCommand->add_option("--jobs", sweep.jobs, "processes at once")
                                ->check(CLI::Range(1, 1024));
  CLI::Option* listOption =
      sweepCommand->add_flag("--list", sweep.list, "print one command per point instead");
  CLI::Option* collectOption = sweepCommand->add_flag(
      "--collect", sweep.collect, "write index.csv once the listed commands ran");
  CLI::Option* pointOption =
      sweepCommand->add_option("--point", sweep.point, "run this point alone (as listed)")
          ->check(CLI::Range(1, 1000000));
  listOption->excludes(collectOption)->excludes(pointOption)->excludes(jobsOption);
  collectOption->excludes(pointOption)->excludes(jobsOption);
  pointOption->excludes(jobsOption);
  sweepArguments.add(sweepCommand, "--method");
  CLI::Option* sweepPoints =
      sweepCommand->add_option("--points", sweep.simulate.points, "recorded points 2..500")
          ->check(CLI::Range(2, 500));
  CLI::Option* sweepBlocks =
      sweepCommand->add_option("--blocks", sweep.simulate.blocks, "block numbers to print");
  CLI::Option* sweepFormat =
      sweepCommand->add_option("--format", sweep.simulate.format, "csv or json")
          ->check(CLI::IsMember({"csv", "json"}));
  CLI::Option* goalOption = sweepCommand->add_option("--goal", sweep.optimiseRun.goal,
                                                     "goal block: each point is an optimise run");
  CLI::Option* optParamOption =
      sweepCommand->add_option("--opt-param", sweep.optimiseRun.params, "BLOCK:INDEX:MIN:MAX")
          ->allow_extra_args(false);
  CLI::Option* optMethodOption =
      sweepCommand->add_option("--opt-method", sweep.optimiseRun.method, "search method 1..3")
          ->check(CLI::Range(1, 3));
  CLI::Option* sweepIntervalOption =
      sweepCommand->add_option("--interval", sweepInterval, "interval of uncertainty");
  CLI::Option* sweepEvalsOption =
      sweepCommand->add_option("--evals", sweepEvals, "stop after N counted evaluations")
          ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
  goalOption->needs(optParamOption)
      ->excludes(sweepPoints)
      ->excludes(sweepBlocks)
      ->excludes(sweepFormat);
  for (CLI::Option* optimiseOnly :
       {optParamOption, optMethodOption, sweepIntervalOption, sweepEvalsOption}) {
    optimiseOnly->needs(goalOption);
  }
  sweepCommand->add_flag("--quiet", quiet, "no progress line on a terminal");

  std::string convertIn, convertOut;
  CLI::App* convertCommand = app.add_subcommand("convert", ".TRX to JSON and back, by extension");
  convertCommand->add_option("IN", convertIn)->required();
  convertCommand->add_option("OUT", convertOut)->required();

  std::string infoModel;
  CLI::App* infoCommand =
      app.add_subcommand("info", "the model, its evaluation order and state count");
  infoCommand->add_option("MODEL", infoModel)->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "error: " << error.what() << "\n" << usageText;
    return trox::exitUsage;
  }
  const bool progress = !quiet && trox::stderrIsTerminal();

  if (*simulateCommand) {
    simulate.simulation = simulateArguments.options();
    simulate.progress = progress;
    return trox::runSimulate(simulate, std::cout, std::cerr);
  }
  if (*freqCommand) {
    if (plotOption->count() == 0 && showOption->count() == 0) {
      return trox::usageError(std::cerr, "freq needs --plot OPERAND or --show OPERAND");
    }
    return trox::runFreq(freq, std::cout, std::cerr);
  }
  if (*optimiseCommand) {
    optimise.simulation = optimiseArguments.options();
    if (intervalOption->count() > 0) optimise.interval = interval;
    if (evalsOption->count() > 0) optimise.evals = evals;
    optimise.progress = progress;
    return trox::runOptimise(optimise, std::cout, std::cerr);
  }
  if (*sweepCommand) {
    sweep.simulate.simulation = sweepArguments.options();
    sweep.optimise = goalOption->count() > 0;
    if (sweepIntervalOption->count() > 0) sweep.optimiseRun.interval = sweepInterval;
    if (sweepEvalsOption->count() > 0) sweep.optimiseRun.evals = sweepEvals;
    sweep.program = argv[0];
    sweep.progress = progress;
    return trox::runSweep(sweep, std::cout, std::cerr);
  }
  if (*convertCommand) return trox::runConvert(convertIn, convertOut, std::cerr);
  return trox::runInfo(infoModel, std::cout, std::cerr);
}
