// The plot command of the frequency screen (L=operand): the LFC plot, small in the lower right
// or large over the whole screen, and the Nyquist plot, with the range dialogue between them.
#pragma once

#include "freq/frequency_response.h"
#include "freq/transfer_function.h"

namespace trox {

// Shows the plots of w until ESC or Enter. Afterwards the screen under a large plot is back,
// the small plot stays, and the command screen's menu line is drawn again.
void plotCommand(const TransferFunction& w);

// frequencyResponseOverRange under the wait box " Минутку..." (the screen under it comes
// back when the computation is done).
bool responseWithWaitBox(const TransferFunction& w, int n, ResponseMode mode,
                         FrequencyResponse& out);

}  // namespace trox
