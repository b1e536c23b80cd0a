// The readers' view of the recorded results, from memory or from the disk-mode file, always
// with the length the store was made with.
#pragma once

#include "model/numeric.h"

namespace trox {

// Recorded series exist (a run has set up recording and nothing has discarded it).
bool seriesExist();
// The points per series the store was made with (graphLength of that run).
int storeLength();
// The valid points of block's series (rows of them, pointCount), or null with rows 0.
const float* seriesPoints(int block, int& rows);
// Point i of block's series (0 when there is none).
float seriesPoint(int block, int i);

// The smallest and largest valid point of block n; (-0.5, 1.5) before any run; (v - 1, v + 1)
// when all points equal v.
ValueRange seriesRange(int block);

}  // namespace trox
