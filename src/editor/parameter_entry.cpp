// The parameter entry: the list form for a catalogue type, the two-stage entry for types 1
// and 52.
#include "editor/parameter_entry.h"

#include <algorithm>

#include "editor/parameter_dialog.h"

namespace trox {

bool parameterEntry(int type, std::vector<float>& params, bool existing) {
  Dialog d;
  d.type = type;
  d.existing = existing;
  readLibraryRecord(type, d.record);
  // The defaults go in first, so a new block starts from them, and for types 1 and 52 they are the
  // sizes until loadTable replaces them.
  for (int i = 0; i < libraryParamCount; ++i) d.values[i] = d.record.defaults[i];
  const bool twoStage = type == 1 || type == 52;
  if (existing && !twoStage) {
    // An existing block's own array decides how many values are shown, up to the room in values.
    d.count = std::min<int>(int(params.size()), libraryParamCount);
    for (int i = 0; i < d.count; ++i) d.values[i] = params[std::size_t(i)];
  } else {
    d.count = std::min<int>(d.record.paramCount, libraryParamCount);
  }
  writeDescription(d);
  writeKeyHints(d);
  if (twoStage) {
    twoStageEntry(d, params);
    return d.changed;
  }
  if (listForm(d) != ListResult::accepted) return false;
  // Replaces the array as a whole. The count is read here and not earlier because listForm may
  // have changed it.
  params.assign(d.values, d.values + d.count);
  return true;
}

}  // namespace trox
