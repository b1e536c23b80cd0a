// freq MODEL: the command lines as typed on the frequency screen, then the
// plot (a grid of frequencies) or the polynomials of one operand.
#include <cmath>

#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/frequency_job.h"
#include "batch/model_argument.h"
#include "engine/engine.h"

namespace trox {
namespace {

// Types and executes the line; false after printing the error it ran into.
bool executeTyped(Engine& engine, const std::string& typed, CommandOutcome& outcome,
                  std::ostream& err) {
  outcome = typeCommandLine(engine, typed);
  if (outcome.kind != commandError) return true;
  if (outcome.errorCode == 29 && !outcome.marked) {
    err << "error 29: line \"" << typed << "\" is longer than " << commandLineLimit
        << " characters\n";
    return false;
  }
  err << "error " << outcome.errorCode << ": line \"" << typed << "\"";
  if (outcome.marked) {
    err << " at position " << outcome.errorPosition << " of \"" << outcome.text << "\"";
  }
  err << "\n";
  return false;
}

void writeCoefficients(std::ostream& out, const char* label, const float* c, int count) {
  out << label;
  for (int k = 0; k < count; ++k) out << (k == 0 ? " " : ",") << csvNumber(c[k]);
  out << "\n";
}

}  // namespace

int runFreq(const FreqOptions& options, std::ostream& out, std::ostream& err) {
  BatchSession session;
  Engine& engine = session.engine;
  // The logarithms the range dialogue takes.
  for (float lg : {options.lgMin, options.lgMax}) {
    if (!(lg >= lowestLgOmega && lg <= highestLgOmega)) {
      return usageError(err, "--lg-min and --lg-max must be -37 to 38");
    }
  }
  if (options.points < 2 || options.points > maxResponsePoints) {
    return usageError(err, "--points must be 2 to 551");
  }
  if (!loadModelArgument(engine, options.model, err)) return exitModel;
  // As the screen opens: names for the transfer-function blocks, or error 15.
  if (!openFrequencyAnalysis(engine)) {
    err << "error 15: the model has no block with a transfer function\n";
    return exitModel;
  }
  // A line refused for its text is a usage error; one refused for the model's numbers is not.
  CommandOutcome outcome;
  const auto refused = [&outcome] {
    return outcome.errorCode == nonFiniteFunctionError ? exitModel : exitUsage;
  };
  for (const std::string& line : options.lines) {
    if (!executeTyped(engine, line, outcome, err)) return refused();
  }
  const bool plot = !options.plot.empty();
  if (!executeTyped(engine, plot ? "L=" + options.plot : options.show + "=?", outcome, err)) {
    return refused();
  }
  if (!plot) {
    if (outcome.kind != commandShow) return usageError(err, "--show needs an operand");
    writeCoefficients(out, "num:", outcome.function.num.data(), outcome.function.numCount);
    writeCoefficients(out, "den:", outcome.function.den.data(), outcome.function.denCount);
    return exitSuccess;
  }
  if (outcome.kind != commandPlot) return usageError(err, "--plot needs an operand");

  const bool nyquist = options.mode == "nyquist";
  FrequencyResponse response;
  float omegas[maxResponsePoints];
  if (!responseOnGrid(engine, outcome.function, options.lgMin, options.lgMax, options.points,
                      nyquist ? responseNyquist : responseLfc, response, omegas)) {
    return usageError(err, "no frequency response over this range");
  }
  out << (nyquist ? "omega,re,im\n" : "omega,amplitude_db,phase_deg\n");
  for (int i = 0; i < response.count; ++i) {
    out << csvNumber(omegas[i]) << "," << csvNumber(response.first[i]) << ","
        << csvNumber(response.second[i]) << "\n";
  }
  return exitSuccess;
}

}  // namespace trox
