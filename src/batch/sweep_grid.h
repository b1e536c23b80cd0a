// The grid of a sweep: the --param axes read against the model, and the parameter values and
// file stem of each point. Points are numbered from 1; the last axis varies fastest.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "batch/commands.h"

namespace trox {

constexpr int64_t maxSweepPoints = 1000000;

// One --param of the grid: a model parameter and the values it takes.
struct SweepAxis {
  int block = 0;
  int index = 0;
  std::vector<float> values;
};

struct SweepGrid {
  std::vector<SweepAxis> axes;
  int64_t points = 1;
  int nameWidth = 4;  // digits of the point numbers in the file names
};

// Checks the simulation options, loads the model and reads the axes ("BLOCK:INDEX:V1,V2,..." or
// "BLOCK:INDEX:FROM:TO:COUNT") against it. The exit code of a refusal (its message on err),
// else exitSuccess.
int readSweepGrid(const SweepOptions& options, SweepGrid& grid, std::ostream& err);

// The parameter values of a point, one per axis.
std::vector<ParamValue> pointValues(const SweepGrid& grid, int64_t point);

// "point-0001" and so on: the name of a point's files without the extension.
std::string pointStem(const SweepGrid& grid, int64_t point);

}  // namespace trox
