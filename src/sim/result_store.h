// The result store: one series of recorded block outputs per block. The run
// and the readers reach it only through these functions, so that a
// file-backed store for disk mode can take the place of the memory one.
#pragma once

#include <cstdint>
#include <vector>

namespace trox {

struct ResultStore {
  int16_t graphLength = 0;    // the length it was made with; every reader uses it
  int16_t seriesCount = 0;    // series k belongs to block k
  std::vector<float> points;  // seriesCount series of graphLength + 1 reals
};

// Bytes a store of this layout needs.
uint64_t resultStoreBytes(int graphLength, int seriesCount);

// Makes the store anew (all zero); false when it cannot be allocated.
bool createResultStore(ResultStore& store, int graphLength, int seriesCount);

// Frees the points; graphLength and seriesCount become 0.
void releaseResultStore(ResultStore& store);

// Writes outputs[1 .. seriesCount] as point `point` of every series.
void recordPoint(ResultStore& store, int point, const float* outputs);

// Keeps the even-numbered points: point j := point 2 j for j = 1 .. keptPoints - 1.
void halvePoints(ResultStore& store, int keptPoints);

// The first point of block's series (1-based block), or null when the store
// has no such series.
const float* seriesOf(const ResultStore& store, int block);

}  // namespace trox
