// The quiet run view: draws nothing and declines disk mode.
#include "sim/run_view.h"

namespace trox {
namespace {

void noLabel(bool, bool, bool) {}
void noHint(bool) {}
void noTime(float) {}
void noDrawing() {}
void noBox(const char*) {}
bool declineDiskMode(int, int) { return false; }

constexpr RunView quietView{noLabel,   noHint,    noTime, noTime,    noTime,
                            noDrawing, noDrawing, noBox,  noDrawing, declineDiskMode};

}  // namespace

RunView runView = quietView;

void resetRunView() { runView = quietView; }

}  // namespace trox
