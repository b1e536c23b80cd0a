// Writes the seed corpora of the fuzz targets from what the tests already use: the example
// model, random models of every block type as the run tests build them, the command lines of
// the frequency tests and the number texts of the dialogue tests. The data files and key
// scripts are copied by the build itself.
//
// fuzz_seeds OUT EXAMPLE.json: OUT/<target>/<n> for the targets that take these seeds.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "batch/model_json.h"
#include "engine/engine.h"
#include "model/catalogue.h"
#include "model/model_file.h"
#include "model/model_store.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

void writeSeed(const fs::path& folder, int n, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / std::to_string(n), std::ios::binary) << bytes;
}

std::string bytesOf(const std::vector<uint8_t>& image) { return std::string(image.begin(), image.end()); }

// A random model as the run tests make them: every type, random parameters with now and then
// an extreme one, random inputs, and a few link segments.
void randomModel(Engine& engine, std::mt19937& rng, int count) {
  std::uniform_real_distribution<float> plain(-3, 3), chance(0, 1);
  const float extremes[] = {1e30f, -1e30f, NAN, INFINITY, 0, 1e-30f};
  std::uniform_int_distribution<int> typePick(1, 52), sizePick(0, 7), pick(1, count);
  for (int n = 1; n <= count; ++n) {
    BlockNode block;
    block.type = int16_t(typePick(rng));
    block.params.resize(std::size_t(sizePick(rng)));
    for (float& p : block.params)
      p = chance(rng) < 0.9f ? plain(rng) : extremes[std::uniform_int_distribution<int>(0, 5)(rng)];
    if (block.type == 1 && !block.params.empty()) block.params[0] = float(sizePick(rng) % 3);
    block.input1 = int16_t(isSourceType(block.type) ? 0 : pick(rng));
    block.input2 = int16_t(isTwoInputType(block.type) ? pick(rng) : 0);
    block.x = int16_t(40 * n);
    block.y = int16_t(20 * (n % 5));
    appendBlock(engine, block);
  }
  for (int k = 0; k < 3; ++k)
    appendLink(engine, LinkSegment{int16_t(10 * k), 5, int16_t(10 * k + 30), 5, int16_t(pick(rng)),
                                   uint8_t(1 + k % 4)});
}

// Command lines of the frequency tests, one seed per group of lines.
const char* const commandSeeds[] = {
    "M1=A*B\nM2=M1/2\nL=M2\n", "M3=2.5*A\nM3=?\n", "M 4 = A * B\nM4=?\n", "M5=A/B+XYZ\nL=M5\n",
    "M6=D-D\nM6=?\n", "M1=M1*A\nL=M1\n", "M0=1+2\nL=M0\n", "L=A\nA=?\nB=?X\n", "L=5\n",
    "M1=A\nA=M1+B\n5\nMX=?\nM1=#\nL\nLA\nL=\nQ=?\n", "M1=1E-3*A\nM1=1E50*A\nM1=1..2*A\n",
    "M1=A%B\nM1=ABC\nM3=?\nM1=C*C\n", "M1=L*L\nM2=M1*M1\nM3=M2*M2\nL=M3\n", "L=L\nL=K\n",
};

// Number texts of the dialogue and number tests, then the bits of a few reals.
const char* const numberSeeds[] = {
    "12", "-0.5", "1.5E-3", ".5", "5.", "1E38", "3.4028235E38", "1E-45", "-0", "+7", "1e+5",
    "0.000001", "123456789012", "1..2", "E5", "-", "2.5e", " 1",
};
const float numberBits[] = {0.0f, -0.0f, 1.0f, -2.5f, 1e-40f, 3.4028235e38f, 1e20f, 0.1f,
                            123456.789f, -9.99999e-5f, INFINITY, NAN};

}  // namespace
}  // namespace trox

int main(int argc, char** argv) {
  using namespace trox;
  if (argc != 3) {
    std::cerr << "usage: fuzz_seeds OUT EXAMPLE.json\n";
    return 2;
  }
  const fs::path out = argv[1];
  std::ifstream exampleFile(argv[2], std::ios::binary);
  std::stringstream example;
  example << exampleFile.rdbuf();

  EngineHost host;
  Engine engine{host};
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  std::string problem;
  if (!modelFromJson(example.str(), blocks, links, problem)) {
    std::cerr << argv[2] << ": " << problem << "\n";
    return 1;
  }
  engine.modelStore.blocks = blocks;
  engine.modelStore.links = links;
  int n = 0;
  std::mt19937 rng(11);
  for (;;) {
    const std::string image = bytesOf(encodeModel(engine));
    writeSeed(out / "trx_reader", n, image);
    writeSeed(out / "model_run", n, image);
    writeSeed(out / "json_model", n, modelJsonText(modelJson(engine.modelStore)));
    if (++n == 16) break;
    resetModel(engine);
    randomModel(engine, rng, 2 + n % 12);
  }
  n = 0;
  for (const char* lines : commandSeeds) writeSeed(out / "command_language", n++, lines);
  n = 0;
  for (const char* text : numberSeeds) writeSeed(out / "number_text", n++, text);
  for (float x : numberBits)
    writeSeed(out / "number_text", n++, std::string(reinterpret_cast<const char*>(&x), 4));
  return 0;
}
