// The frequency analysis of the batch tool and the Python module.
#include "batch/frequency_job.h"

#include <cmath>

#include "engine/engine.h"
#include "freq/tf_labels.h"
#include "model/numeric.h"

namespace trox {
namespace {

// The angular frequencies of the response's grid, formed as the response
// forms them: lg w from lg wmin by repeated 32-bit addition of the step.
void gridOmegas(int n, float omegaMin, float omegaMax, float* omegas) {
  const float span = toStored(std::log(double(omegaMax) / omegaMin) / std::log(10.0));
  const float step = span / static_cast<float>(n - 1);
  float lgOmega = log10(omegaMin);
  for (int i = 0; i < n; ++i) {
    omegas[i] = omegaOfLg(lgOmega);
    lgOmega = lgOmega + step;
  }
}

}  // namespace

bool openFrequencyAnalysis(Engine& engine) { return buildTfLabels(engine) != 0; }

CommandOutcome typeCommandLine(Engine& engine, const std::string& typed) {
  std::string line;
  for (char c : typed) {
    if (!appendCommandChar(engine, line, c)) {
      CommandOutcome outcome;
      outcome.kind = commandError;
      outcome.errorCode = 29;
      outcome.text = line;
      return outcome;
    }
  }
  return executeCommandLine(engine, line);
}

bool responseOnGrid(Engine& engine, const TransferFunction& w, float lgMin, float lgMax, int n,
                    ResponseMode mode, FrequencyResponse& response, float* omegas) {
  engine.frequencyRange.lgOmegaMin = lgMin;
  engine.frequencyRange.lgOmegaMax = lgMax;
  if (!frequencyResponseOverRange(engine, w, n, mode, response)) return false;
  gridOmegas(n, omegaOfLg(lgMin), omegaOfLg(lgMax), omegas);
  return true;
}

}  // namespace trox
