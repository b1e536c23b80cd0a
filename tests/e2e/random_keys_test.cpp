// Seeded random key sessions of the real trox: keys drawn with weights that reach every screen
// (editor, palette, block editing, results, tables, optimisation, frequency analysis, help, disk
// menu, settings), typed numbers and names among them, now and then the window's close button.
// A session must end cleanly: no signal, no sanitizer report, and within its step limit (the
// headless backend counts polls and delays, so a hang is found in virtual time). When the
// program ends early (its exit command), the next session goes on with the seed's next keys
// until the seed has had its keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "e2e_support.h"

namespace trox {
namespace {

struct WeightedToken {
  const char* token;
  int weight;
};

// Tokens of the key script and how often they come. Enter and the arrows lead through menus,
// the function keys open the screens, Esc leaves them; digits, signs and letters fill fields.
constexpr WeightedToken tokens[] = {
    {"Enter", 40},   {"Esc", 4},     {"Up", 14},      {"Down", 14},    {"Left", 14},
    {"Right", 14},   {"Home", 3},     {"End", 3},      {"PgUp", 3},     {"PgDn", 3},
    {"Ins", 4},      {"Del", 4},      {"Backspace", 3}, {"F1", 6},      {"F2", 8},
    {"F3", 8},       {"F4", 6},       {"F5", 5},       {"F6", 5},       {"F7", 8},
    {"F8", 6},       {"F9", 6},       {"F10", 5},      {"Alt-F1", 2},   {"Alt-F2", 2},
    {"Alt-F3", 2},   {"Alt-F4", 2},   {"Alt-F5", 2},   {"Alt-F6", 2},   {"Alt-F7", 2},
    {"Alt-F8", 2},   {"Alt-F9", 2},   {"Alt-F10", 2},  {"\"0\"", 3},    {"\"1\"", 4},
    {"\"2\"", 3},    {"\"5\"", 2},    {"\"9\"", 2},    {"\".\"", 2},    {"\"-\"", 2},
    {"\"E\"", 2},    {"\"y\"", 3},    {"\"n\"", 3},    {"\"a\"", 2},    {"\"m\"", 2},
    {"\"*\"", 1},    {"\"/\"", 1},    {"\"+\"", 1},    {"\"=\"", 2},    {"\"?\"", 1},
    {"\"L\"", 1},    {"\"x\"", 1},    {"\"1E30\"", 1}, {"\"-7.5e-3\"", 1}, {"\"99999\"", 1},
    {"\"MODEL\"", 1}, {"wait:300", 2}, {"close", 1},
};

constexpr int keysPerSeed = 3000;
constexpr int keysPerSession = 600;
constexpr int keysPerShot = 50;  // a shot token every so many keys tells how far a session got
// Far above what a session of keysPerSession keys takes (a few per key, more in long waits).
constexpr const char* stepLimit = "2000000";

std::string randomScript(std::mt19937& rng) {
  std::vector<int> weights;
  for (const WeightedToken& t : tokens) weights.push_back(t.weight);
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  std::string script = "Enter";  // past the start screen
  for (int k = 1; k <= keysPerSession; ++k) {
    script += ' ';
    script += tokens[pick(rng)].token;
    if (k % keysPerShot == 0) script += " shot";
  }
  return script;
}

class RandomKeys : public ::testing::TestWithParam<int> {};

TEST_P(RandomKeys, SessionsEndCleanlyOnEveryScreen) {
  const int seed = GetParam();
  std::mt19937 rng{uint32_t(seed)};
  int keysUsed = 0;
  for (int session = 1; keysUsed < keysPerSeed && session <= 100; ++session) {
    const std::string script = randomScript(rng);
    const std::string name = "random-keys-" + std::to_string(seed) + "-" + std::to_string(session);
    const Session s = runSession(troxProgram(), script, name, {"--step-limit", stepLimit});
    const std::string where = "seed " + std::to_string(seed) + " session " +
                              std::to_string(session) + ", script and dumps in " + s.folder;
    ASSERT_EQ(s.exitCode, 0) << where << "\n" << s.errors;
    ASSERT_EQ(s.errors.find("Sanitizer"), std::string::npos) << where << "\n" << s.errors;
    ASSERT_EQ(s.errors.find("runtime error"), std::string::npos) << where << "\n" << s.errors;
    // The shots of the script tokens, the last one being the screen at the end.
    keysUsed += keysPerShot * std::max(int(s.shots.size()) - 1, 0) + 1;
  }
  EXPECT_GE(keysUsed, keysPerSeed) << "seed " << seed << ": the sessions kept ending early";
}

// Seeds 1 to 5; TROX_RANDOM_KEY_SEEDS=FIRST-LAST runs those instead (a long run).
std::vector<int> seeds() {
  int first = 1, last = 5;
  if (const char* range = std::getenv("TROX_RANDOM_KEY_SEEDS"))
    if (std::sscanf(range, "%d-%d", &first, &last) != 2 || last < first) first = last = 1;
  std::vector<int> all;
  for (int seed = first; seed <= last; ++seed) all.push_back(seed);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace trox
