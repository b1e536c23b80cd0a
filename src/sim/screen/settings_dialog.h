// The simulation settings dialogue on the text screen (F2 of the result screen and of the
// optimisation menu).
#pragma once

#include "sim/settings.h"

namespace trox {

// The message record of the first check that fails on Enter (112 zero step, 113 zero
// tolerance, 114 t0 = tK; the last failing check decides), 0 when the settings are good.
int settingsError(const SimSettings& settings);
// The dialogue. Enter with good settings keeps them, makes the next run start afresh and, when
// redrawPanel, redraws the result screen's settings panel; ESC puts every setting back.
void editSettings(bool redrawPanel);

}  // namespace trox
