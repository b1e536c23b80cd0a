// Speed of one full frequency response: 551 points of a transfer function
// whose numerator and denominator both have degree 30.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "freq/frequency_response.h"

namespace {

// (s + a)^30, ascending powers.
void binomialPower(float a, std::array<float, trox::tfCapacity>& out) {
  std::vector<double> c{1};
  for (int d = 0; d < 30; ++d) {
    // One pass multiplies the polynomial by (s + a): each coefficient goes to its own power times
    // a, and unscaled to the next power. With a = 2, {1} becomes {2, 1}, then {4, 4, 1}.
    std::vector<double> next(c.size() + 1, 0.0);
    for (size_t k = 0; k < c.size(); ++k) {
      next[k] += a * c[k];
      next[k + 1] += c[k];
    }
    c = next;
  }
  // The sums are kept in double and narrowed once here. Slots 0 to 30 of out are written, so
  // tfCapacity must be at least 31.
  for (size_t k = 0; k < c.size(); ++k) out[k] = static_cast<float>(c[k]);
}

void frequencyResponseDegree30(benchmark::State& state, trox::ResponseMode mode) {
  trox::TransferFunction w;
  w.numCount = 31;
  w.denCount = 31;
  binomialPower(2, w.num);
  binomialPower(1, w.den);
  trox::FrequencyResponse response;
  for (auto _ : state) {
    trox::frequencyResponse(w, trox::maxResponsePoints, 0.01f, 1000.0f, mode, response);
    // Exposing the pointer and then clobbering memory makes the stores into response count as
    // used, so the compiler can't drop them.
    benchmark::DoNotOptimize(response.first.data());
    benchmark::ClobberMemory();
  }
}

void BM_FrequencyResponseLfcDegree30(benchmark::State& state) {
  frequencyResponseDegree30(state, trox::responseLfc);
}
void BM_FrequencyResponseNyquistDegree30(benchmark::State& state) {
  frequencyResponseDegree30(state, trox::responseNyquist);
}

BENCHMARK(BM_FrequencyResponseLfcDegree30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequencyResponseNyquistDegree30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
