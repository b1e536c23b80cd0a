#include "batch/model_json_fast.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "batch/model_json.h"
#include "model/catalogue.h"
#include "model/model_store.h"

namespace trox {
namespace {

// Same blocks and segments, parameters bit for bit.
void expectSameModel(const std::vector<BlockNode>& a, const std::vector<LinkSegment>& aLinks,
                     const std::vector<BlockNode>& b, const std::vector<LinkSegment>& bLinks,
                     const std::string& text) {
  ASSERT_EQ(a.size(), b.size()) << text;
  for (std::size_t n = 0; n < a.size(); ++n) {
    EXPECT_EQ(a[n].type, b[n].type) << text;
    EXPECT_EQ(a[n].input1, b[n].input1) << text;
    EXPECT_EQ(a[n].input2, b[n].input2) << text;
    EXPECT_EQ(a[n].x, b[n].x) << text;
    EXPECT_EQ(a[n].y, b[n].y) << text;
    ASSERT_EQ(a[n].params.size(), b[n].params.size()) << text;
    for (std::size_t k = 0; k < a[n].params.size(); ++k) {
      EXPECT_EQ(std::bit_cast<uint32_t>(a[n].params[k]), std::bit_cast<uint32_t>(b[n].params[k]))
          << text << " block " << n + 1 << " parameter " << k + 1;
    }
  }
  ASSERT_EQ(aLinks.size(), bLinks.size()) << text;
  for (std::size_t n = 0; n < aLinks.size(); ++n) {
    EXPECT_EQ(aLinks[n].x1, bLinks[n].x1) << text;
    EXPECT_EQ(aLinks[n].y2, bLinks[n].y2) << text;
    EXPECT_EQ(aLinks[n].sourceBlock, bLinks[n].sourceBlock) << text;
    EXPECT_EQ(aLinks[n].direction, bLinks[n].direction) << text;
  }
}

TEST(ModelJsonFast, WhatItReadsTheDocumentReaderReadsAlike) {
  // Texts in and around the plain form: whatever the one-pass reader takes,
  // the document reader must take and read the same; whatever the document
  // reader refuses, the one-pass reader must leave to it.
  const char* texts[] = {
      R"({"blocks":[{"type":13,"input1":0,"input2":0,"x":0,"y":0,"params":[1.0]}],"links":[]})",
      "{\n \"blocks\" : [ { \"type\" : 43 , \"input1\" : 1 , \"params\" : [ 2 , -0.5 ] } ] \n}\n",
      R"({"links":[{"x1":1,"y1":2,"x2":3,"y2":4}],"blocks":[{"params":[],"y":-7,"type":24}]})",
      R"({"blocks":[{"type":43,"params":[1e-3,2.5E+2,-0.0,-0,0.1,3.4028235e38,1.17549435e-38]}]})",
      R"({"blocks":[{"type":43,"params":[1e-45,16777217,123456789012345678,0.30000001192]}]})",
      R"({"blocks":[{"type":43,"params":[1234567890123456789,98765432109876543210]}]})",
      R"({"blocks":[{"type":43,"params":[0.1234567,1.0000001,9999999.5,12345678.9]}]})",
      R"({"blocks":[{"type":43,"params":["inf","-inf","nan","nan:0x7FA12345","nan:0xffc00001"]}]})",
      R"({"blocks":[{"type":43,"params":["nan:0x3F800000"]}]})",
      R"({"blocks":[{"type":43,"params":["Inf"]}]})",
      R"({"blocks":[{"type":3.0,"input1":1.0}]})",
      R"({"blocks":[{"type":43,"type":44}]})",
      R"({"blocks":[{"type":43}],"blocks":[{"type":44}]})",
      R"({"blocks":[{"type":43}],"version":2})",
      R"({"blocks":[{"type":43,"input1":2}]})",
      R"({"blocks":[{"type":43,"input2":1}]})",
      R"({"blocks":[{"type":24,"input1":1,"input2":1}]})",
      R"({"blocks":[{"type":43,"x":32768}]})",
      R"({"blocks":[{"type":43,"x":-32768,"y":32767}]})",
      R"({"blocks":[{"type":43,"x":0123}]})",
      R"({"blocks":[{"type":43,"params":[01]}]})",
      R"({"blocks":[{"type":43,"params":[1.]}]})",
      R"({"blocks":[{"type":43,"params":[.5]}]})",
      R"({"blocks":[{"type":43,"params":[1e39]}]})",
      R"({"blocks":[{"type":43,"params":[1,]}]})",
      R"({"blocks":[{"t\u0079pe":43}]})",
      R"({"blocks":[{"type":43}],"links":[{"x1":0,"y1":0,"x2":1,"y2":0,"sourceBlock":1,"direction":4}]})",
      R"({"blocks":[{"type":43}],"links":[{"x1":0,"y1":0,"x2":1,"y2":0,"direction":0}]})",
      R"({"blocks":[{"type":43}],"links":[{"x1":0,"y1":0,"x2":1}]})",
      "\xEF\xBB\xBF{\"blocks\":[{\"type\":43}]}",
      "{\"blocks\":[{\"type\":43}]} x",
      "{\"blocks\":[{\"type\":43}]",
      "",
      "[]",
  };
  for (const char* text : texts) {
    std::vector<BlockNode> fast{BlockNode{}}, document;
    std::vector<LinkSegment> fastLinks, documentLinks;
    std::string problem;
    const bool fastRead = readPlainModelJson(text, fast, fastLinks);
    const bool documentRead = modelFromJsonDocument(text, document, documentLinks, problem);
    if (!fastRead) {
      EXPECT_EQ(fast.size(), 1u) << text;
      continue;
    }
    ASSERT_TRUE(documentRead) << text << ": " << problem;
    expectSameModel(fast, fastLinks, document, documentLinks, text);
  }
}

TEST(ModelJsonFast, ReadsEveryModelThisProgramWrites) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<uint32_t> bits;
  for (int model = 0; model < 50; ++model) {
    ModelStore store;
    const int count = 1 + model % 17;
    for (int n = 1; n <= count; ++n) {
      BlockNode block;
      block.type = static_cast<int16_t>(1 + bits(rng) % blockTypeCount);
      block.input1 = static_cast<int16_t>(bits(rng) % (count + 1));
      if (isTwoInputType(block.type)) block.input2 = static_cast<int16_t>(bits(rng) % (count + 1));
      block.x = static_cast<int16_t>(bits(rng));
      block.y = static_cast<int16_t>(bits(rng));
      // Any bits at all, and short decimals, which take the quick path.
      for (int k = int(bits(rng) % 7); k > 0; --k) {
        block.params.push_back(k % 2 == 0 ? std::bit_cast<float>(bits(rng))
                                          : float(int(bits(rng) % 20001) - 10000) / 100);
      }
      store.blocks.push_back(block);
    }
    LinkSegment link;
    link.x1 = -3;
    link.y2 = 9;
    link.sourceBlock = static_cast<int16_t>(count);
    link.direction = directionDown;
    store.links.push_back(link);
    const std::string text = modelJsonText(modelJson(store));
    std::vector<BlockNode> blocks;
    std::vector<LinkSegment> links;
    ASSERT_TRUE(readPlainModelJson(text, blocks, links)) << text;
    expectSameModel(blocks, links, store.blocks, store.links, text);
  }
}

}  // namespace
}  // namespace trox
