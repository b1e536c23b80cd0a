#include "batch/model_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "session/program_engine.h"

namespace trox {
namespace {

TEST(ModelJson, FloatTextReadsBackToSameBits) {
  const uint32_t cases[] = {
      0x3F800000u,  // 1
      0x3DCCCCCDu,  // 0.1f
      0x80000000u,  // -0
      0x00000001u,  // smallest denormal
      0x7F7FFFFFu,  // largest finite
      0x7F800000u,  // inf
      0xFF800000u,  // -inf
      0x7FC00000u,  // the usual quiet NaN
      0x7FA12345u,  // signalling NaN with a payload
      0xFFC00001u,  // negative NaN
  };
  for (uint32_t bits : cases) {
    // The text is either a bare number or, as for NaN, a string with its quotes, so it can be
    // pasted into the document unchanged.
    const std::string text = floatJson(std::bit_cast<float>(bits)).dump();
    const std::string document = "{\"blocks\":[{\"type\":43,\"params\":[" + text + "]}]}";
    std::vector<BlockNode> blocks;
    std::vector<LinkSegment> links;
    std::string problem;
    ASSERT_TRUE(modelFromJson(document, blocks, links, problem)) << text << ": " << problem;
    // Bits are compared because float equality would fail for every NaN and would take -0 for 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(blocks[0].params[0]), bits) << text;
  }
}

TEST(ModelJson, ModelTextReadsBackToSameModel) {
  resetModel(programEngine());
  BlockNode source;
  source.type = 13;
  source.x = -5;
  source.y = 32767;
  source.params = {1.5f};
  BlockNode sum;
  sum.type = 24;
  sum.input1 = 1;
  sum.input2 = 2;
  appendBlock(programEngine(), source);
  appendBlock(programEngine(), sum);
  appendLink(programEngine(), LinkSegment{1, 2, 3, 4, 2, directionUp});
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  std::string problem;
  ASSERT_TRUE(
      modelFromJson(modelJsonText(modelJson(programEngine().modelStore)), blocks, links, problem))
      << problem;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].x, -5);
  EXPECT_EQ(blocks[0].y, 32767);
  EXPECT_EQ(blocks[0].params, std::vector<float>{1.5f});
  EXPECT_EQ(blocks[1].input2, 2);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].y2, 4);
  EXPECT_EQ(links[0].sourceBlock, 2);
  EXPECT_EQ(links[0].direction, directionUp);
  resetModel(programEngine());
}

TEST(ModelJson, MissingFieldsTakeEmptyValues) {
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  std::string problem;
  // For a block only the type is required. An absent input reads as 0, meaning not connected, and
  // an absent links list as an empty one.
  ASSERT_TRUE(modelFromJson(R"({"blocks":[{"type":13}]})", blocks, links, problem)) << problem;
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].input1, 0);
  EXPECT_TRUE(blocks[0].params.empty());
  EXPECT_TRUE(links.empty());
}

TEST(ModelJson, RefusesModelThatBreaksFileRules) {
  struct Case {
    const char* json;
    const char* problem;  // a part of the one-line problem
  };
  // Upper limits for inputs and sourceBlock follow the number of blocks, so with one block 2 is
  // already outside 0..1. 1e39 would fit a double but exceeds the largest float, about 3.4e38. The
  // string nan:0x3F800000 is refused because those bits are 1.0 and not a NaN.
  const Case cases[] = {
      {"{\"blocks\":[", "not valid JSON: parse error"},
      {R"({"blocks":[{"type":43,"params":[1e39]}]})", "not valid JSON: number overflow"},
      {"[]", "no \"blocks\""},
      {R"({"links":[]})", "no \"blocks\""},
      {R"({"blocks":[{"input1":0}]})", "block 1: \"type\" missing"},
      {R"({"blocks":[{"type":0}]})", "block 1: \"type\" = 0 outside 1..52"},
      {R"({"blocks":[{"type":53}]})", "outside 1..52"},
      {R"({"blocks":[{"type":2.5}]})", "not an integer"},
      {R"({"blocks":[{"type":"3"}]})", "not an integer"},
      {R"({"blocks":[{"type":43,"input1":2}]})", "\"input1\" = 2 outside 0..1"},
      {R"({"blocks":[{"type":43,"input1":-1}]})", "outside 0..1"},
      {R"({"blocks":[{"type":43},{"type":43,"input2":1}]})", "block 2: type 43 takes no second"},
      {R"({"blocks":[{"type":43,"x":32768}]})", "\"x\" = 32768"},
      {R"({"blocks":[{"type":43,"inputs":1}]})", "unknown key \"inputs\""},
      {R"({"blocks":[{"type":43,"params":[1,"x"]}]})", "not a number"},
      {R"({"blocks":[{"type":43,"params":["nan:0x3F800000"]}]})", "not a number"},
      {R"({"blocks":[{"type":43,"params":{"K":1}}]})", "\"params\" is not a list"},
      {R"({"blocks":[7]})", "block 1: not an object"},
      {R"({"blocks":[{"type":43}],"links":{}})", "\"links\" is not a list"},
      {R"({"blocks":[{"type":43}],"links":[{"x1":0,"y1":0,"x2":1}]})", "link 1: \"y2\" missing"},
      {R"({"blocks":[{"type":43}],"links":[{"x1":0,"y1":0,"x2":1,"y2":0,"sourceBlock":2}]})",
       "\"sourceBlock\" = 2 outside 0..1"},
      {R"({"blocks":[{"type":43}],"links":[{"x1":0,"y1":0,"x2":1,"y2":0,"direction":5}]})",
       "\"direction\" = 5 outside 1..4"},
  };
  for (const Case& c : cases) {
    // Starts with one block in the list, so that the size check at the end notices a refusal that
    // clears or extends it.
    std::vector<BlockNode> blocks{BlockNode{}};
    std::vector<LinkSegment> links;
    std::string problem;
    EXPECT_FALSE(modelFromJson(c.json, blocks, links, problem)) << c.json;
    // Only a part of the message is searched for, which leaves its remaining wording free to
    // change.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.json << " gave: " << problem;
    EXPECT_EQ(blocks.size(), 1u) << c.json;
  }
}

}  // namespace
}  // namespace trox
