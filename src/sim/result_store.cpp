// The memory result store: series after series, graphLength + 1 reals each.
#include "sim/result_store.h"

#include <cassert>
#include <cstddef>
#include <new>

namespace trox {

uint64_t resultStoreBytes(int graphLength, int seriesCount) {
  return (uint64_t(graphLength) + 1) * uint64_t(seriesCount) * sizeof(float);
}

bool createResultStore(ResultStore& store, int graphLength, int seriesCount) {
  // Frees the old points before allocating, so both never coexist; after a failure the store stays
  // empty and seriesOf returns null.
  releaseResultStore(store);
  const std::size_t size = (std::size_t(graphLength) + 1) * std::size_t(seriesCount);
  std::vector<float> points;
  // Failures are values: the caller reports them, so a failed allocation must not throw past it.
  try {
    points.assign(size, 0.0f);
  } catch (const std::bad_alloc&) {
    return false;
  }
  store.points.swap(points);
  store.graphLength = static_cast<int16_t>(graphLength);
  store.seriesCount = static_cast<int16_t>(seriesCount);
  return true;
}

void releaseResultStore(ResultStore& store) {
  // Swapping with a temporary gives back the capacity, which clear() would keep.
  std::vector<float>().swap(store.points);
  store.graphLength = 0;
  store.seriesCount = 0;
}

void recordPoint(ResultStore& store, int point, const float* outputs) {
  assert(point >= 0 && point <= store.graphLength);
  const std::size_t stride = std::size_t(store.graphLength) + 1;
  float* series = store.points.data() + point;
  for (int k = 1; k <= store.seriesCount; ++k, series += stride) *series = outputs[k];
}

void halvePoints(ResultStore& store, int keptPoints) {
  assert(2 * (keptPoints - 1) <= store.graphLength);
  const std::size_t stride = std::size_t(store.graphLength) + 1;
  float* series = store.points.data();
  for (int k = 1; k <= store.seriesCount; ++k, series += stride) {
    // Ascending order makes this work in place: each source 2j lies ahead of every slot written so
    // far. With keptPoints 3, point 1 takes 2 and point 2 takes 4; later points keep their old
    // values.
    for (int j = 1; j < keptPoints; ++j) series[j] = series[2 * j];
  }
}

const float* seriesOf(const ResultStore& store, int block) {
  if (block < 1 || block > store.seriesCount) return nullptr;
  return store.points.data() + std::size_t(block - 1) * (std::size_t(store.graphLength) + 1);
}

}  // namespace trox
