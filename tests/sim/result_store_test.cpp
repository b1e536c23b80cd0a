/*
 * Checks that a result store keeps one series per block, numbered from 1, thins the series in
 * place and yields null for blocks it does not hold.
 */
#include "sim/result_store.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(ResultStore, RecordsSeriesPerBlockAndHalvesInPlace) {
  ResultStore store;
  ASSERT_TRUE(createResultStore(store, 6, 2));
  // A graph length of 6 gives 7 slots per series, so two blocks of 4-byte values take 56 bytes.
  EXPECT_EQ(resultStoreBytes(6, 2), 7u * 2 * 4);
  for (int point = 0; point <= 6; ++point) {
    const float outputs[] = {-1, float(point), float(10 * point)};  // element 0 is no block
    recordPoint(store, point, outputs);
  }
  // Slots 0, 1 and 2 take points 0, 2 and 4, so block 2 then starts with 0, 20 and 40.
  halvePoints(store, 3);
  const float* first = seriesOf(store, 1);
  const float* second = seriesOf(store, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1], 2);
  EXPECT_EQ(first[2], 4);
  EXPECT_EQ(second[1], 20);
  EXPECT_EQ(second[2], 40);
  EXPECT_EQ(second[6], 60);  // the extra slot of the series, untouched by halving
}

TEST(ResultStore, NoSeriesOutsideTheStore) {
  ResultStore store;
  EXPECT_EQ(seriesOf(store, 1), nullptr);
  ASSERT_TRUE(createResultStore(store, 4, 3));
  EXPECT_EQ(seriesOf(store, 0), nullptr);
  EXPECT_EQ(seriesOf(store, 4), nullptr);
  releaseResultStore(store);
  EXPECT_EQ(seriesOf(store, 1), nullptr);
  EXPECT_EQ(store.graphLength, 0);
}

}  // namespace
}  // namespace trox
