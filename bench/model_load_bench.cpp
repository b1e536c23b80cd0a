// Loading a model of 30,000 blocks from its .TRX file and from its JSON form,
// as trox-batch reads its model argument.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "batch/model_argument.h"
#include "batch/model_json.h"
#include "lag_chain.h"

namespace trox {
namespace {

constexpr int blocks = 30000;

const std::string& modelName(bool json) {
  static const std::string trx = "/tmp/trox_model_load_bench.TRX";
  static const std::string text = "/tmp/trox_model_load_bench.json";
  static bool written = false;
  if (!written) {
    buildLagChain(blocks - 1, 1, 0.5f);
    std::ostringstream err;
    written = writeModelArgument(programEngine(), trx, err) == exitSuccess &&
              writeModelArgument(programEngine(), text, err) == exitSuccess;
    if (!written) std::fputs(err.str().c_str(), stderr);
  }
  return json ? text : trx;
}

void LoadModel(benchmark::State& state) {
  const std::string& name = modelName(state.range(0) != 0);
  std::ostringstream err;
  for (auto _ : state) benchmark::DoNotOptimize(loadModelArgument(programEngine(), name, err));
  state.SetLabel(state.range(0) != 0 ? "json" : "trx");
}
BENCHMARK(LoadModel)->Arg(0)->Arg(1)->ArgName("json")->Unit(benchmark::kMillisecond);

// The JSON reader alone, on the text in memory.
void ReadJsonText(benchmark::State& state) {
  std::ifstream in(modelName(true), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  std::string problem;
  for (auto _ : state) benchmark::DoNotOptimize(modelFromJson(text, blocks, links, problem));
  state.SetBytesProcessed(int64_t(text.size()) * state.iterations());
}
BENCHMARK(ReadJsonText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trox

BENCHMARK_MAIN();
