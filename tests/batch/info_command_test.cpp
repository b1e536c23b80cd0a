/*
 * Checks the info command, which prepares a model and prints it as JSON together with its
 * evaluation order and number of states. The example model gives known values, and its output is
 * fed back in to show that it is a model file in its own right. Models that preparation refuses
 * must give one error line with a code and, where one is at fault, the block.
 */
#include <gtest/gtest.h>

#include "batch/model_json.h"
#include "run_batch.h"

namespace trox {
namespace {

TEST(InfoCommand, ShowsModelWithEvaluationOrderAndStates) {
  const BatchResult result =
      runBatch({"info", (examplesDirectory() / "feedback.json").string()}, testDirectory());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Json info = Json::parse(result.out, nullptr, false);
  ASSERT_FALSE(info.is_discarded()) << result.out;
  // The loop runs 2, 4, 3 and back to 2. Block 2 can come before block 3, whose output it reads,
  // because the lag's output is a state already known at that moment. That lag is also the single
  // state counted below.
  EXPECT_EQ(info["order"], Json::parse("[1,2,4,3]"));
  EXPECT_EQ(info["stateCount"], 1);
  EXPECT_EQ(info["blocks"].size(), 4u);
  EXPECT_EQ(info["blocks"][2]["params"], Json::parse("[1,0.5,0]"));
  EXPECT_EQ(info["links"].size(), 7u);
}

TEST(InfoCommand, OutputIsItselfAModelArgument) {
  const auto dir = testDirectory();
  const BatchResult first =
      runBatch({"info", (examplesDirectory() / "feedback.json").string()}, dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  writeFileText(dir / "info.json", first.out);
  const BatchResult second = runBatch({"info", "info.json"}, dir);
  // The printed text carries order and stateCount besides the model, so reading it back requires
  // that these extra keys are accepted at the top level.
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out, first.out);
}

TEST(InfoCommand, RefusedModelNamesCodeAndBlock) {
  struct Case {
    const char* what;
    const char* json;
    const char* line;
  };
  // In the loop case block 2 reads block 3 and block 3 reads block 2. Neither holds a state, so no
  // evaluation order exists and the first block of the loop is named.
  const Case cases[] = {
      {"empty model", R"({"blocks":[]})", "error 15: model refused by preparation"},
      {"first input missing", R"({"blocks":[{"type":13,"params":[1]},{"type":43,"params":[1]}]})",
       "error 17 block 2: model refused by preparation"},
      {"second input missing", R"({"blocks":[{"type":13,"params":[1]},{"type":23,"input1":1}]})",
       "error 18 block 2: model refused by preparation"},
      {"loop without a break",
       R"({"blocks":[{"type":13,"params":[1]},{"type":24,"input1":1,"input2":3},
                     {"type":43,"input1":2,"params":[1]}]})",
       "error 19 block 2: model refused by preparation"},
  };
  for (const Case& c : cases) {
    const auto dir = testDirectory();
    writeFileText(dir / "m.json", c.json);
    const BatchResult result = runBatch({"info", "m.json"}, dir);
    // Exit code 3 marks a refused model, in contrast to 2 for wrong arguments.
    EXPECT_EQ(result.exitCode, 3) << c.what;
    EXPECT_EQ(linesOf(result.err), std::vector<std::string>{c.line}) << c.what;
    EXPECT_TRUE(result.out.empty()) << c.what;
  }
}

}  // namespace
}  // namespace trox
