// Reading the axes of a sweep and naming its points.
#include "batch/sweep_grid.h"

#include <algorithm>
#include <cmath>

#include "batch/argument_fields.h"
#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/model_argument.h"
#include "batch/simulation_options.h"
#include "engine/engine.h"
#include "model/model_store.h"

namespace trox {
namespace {

// "BLOCK:INDEX:V1,V2,..." or "BLOCK:INDEX:FROM:TO:COUNT" against the model in memory.
bool parseAxis(Engine& engine, const std::string& text, SweepAxis& axis, std::string& why) {
  const std::vector<std::string> fields = splitFields(text, ':');
  if (fields.size() != 3 && fields.size() != 5) {
    why = "is neither BLOCK:INDEX:V1,V2,... nor BLOCK:INDEX:FROM:TO:COUNT";
    return false;
  }
  long block = 0, index = 0;
  if (!parseWholeInteger(fields[0], block) || block < 1 || block > blockCount(engine)) {
    why = "names no block of the model";
    return false;
  }
  if (!parseWholeInteger(fields[1], index) || index < 1 ||
      index > getBlock(engine, static_cast<int>(block)).paramCount()) {
    why = "names no parameter of block " + fields[0];
    return false;
  }
  axis.block = static_cast<int>(block);
  axis.index = static_cast<int>(index);
  if (fields.size() == 3) {
    for (const std::string& item : splitFields(fields[2], ',')) {
      float value = 0;
      if (!parseFiniteFloat(item, value)) {
        why = "has a value that is not a finite number";
        return false;
      }
      axis.values.push_back(value);
    }
    return true;
  }
  float from = 0, to = 0;
  long count = 0;
  if (!parseFiniteFloat(fields[2], from) || !parseFiniteFloat(fields[3], to)) {
    why = "needs finite numbers FROM and TO";
    return false;
  }
  if (!parseWholeInteger(fields[4], count) || count < 1 || count > maxSweepPoints) {
    why = "needs a COUNT of 1 to " + std::to_string(maxSweepPoints);
    return false;
  }
  // Each value from its own index, the last one exactly TO: no error adds up along the axis.
  for (long i = 0; i < count; ++i) {
    const double share = count == 1 ? 0.0 : double(i) / double(count - 1);
    axis.values.push_back(
        i == count - 1 && count > 1
            ? to
            : static_cast<float>(double(from) + (double(to) - double(from)) * share));
  }
  return true;
}

}  // namespace

int readSweepGrid(const SweepOptions& options, SweepGrid& grid, std::ostream& err) {
  BatchSession session;
  Engine& engine = session.engine;
  if (!applySimulationOptions(engine, options.simulate.simulation, err)) return exitUsage;
  if (!loadModelArgument(engine, options.model, err)) return exitModel;
  for (const std::string& text : options.axes) {
    SweepAxis axis;
    std::string why;
    if (!parseAxis(engine, text, axis, why)) return usageError(err, "--param " + text + " " + why);
    grid.points *= int64_t(axis.values.size());
    if (grid.points > maxSweepPoints) {
      return usageError(err,
                        "the grid has more than " + std::to_string(maxSweepPoints) + " points");
    }
    grid.axes.push_back(std::move(axis));
  }
  grid.nameWidth = std::max<int>(4, int(std::to_string(grid.points).size()));
  if (options.point > grid.points) {
    return usageError(err, "--point must be 1.." + std::to_string(grid.points));
  }
  return exitSuccess;
}

std::vector<ParamValue> pointValues(const SweepGrid& grid, int64_t point) {
  std::vector<ParamValue> values(grid.axes.size());
  int64_t rest = point - 1;
  for (std::size_t a = grid.axes.size(); a-- > 0;) {
    const SweepAxis& axis = grid.axes[a];
    const auto count = int64_t(axis.values.size());
    values[a] = ParamValue{axis.block, axis.index, axis.values[std::size_t(rest % count)]};
    rest /= count;
  }
  return values;
}

std::string pointStem(const SweepGrid& grid, int64_t point) {
  std::string number = std::to_string(point);
  return "point-" + std::string(std::size_t(grid.nameWidth) - number.size(), '0') + number;
}

}  // namespace trox
