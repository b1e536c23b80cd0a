// The frequency-analysis screen (F9 of the main menu): the transfer-function blocks named by
// tags on the diagram, the command lines on the left of the lower area, and the plot or the
// polynomial display on its right.
#pragma once

namespace trox {

// Opens the screen and runs its command lines until ESC, or until no block with a transfer
// function is left; with none at the start, error 15 and nothing else.
void frequencyAnalysisScreen();

}  // namespace trox
