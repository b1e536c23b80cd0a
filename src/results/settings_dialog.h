// The simulation settings dialogue on the text screen (F2 of the result screen and of the
// optimisation menu).
#pragma once

#include <string>

#include "sim/settings.h"

namespace trox {

// A typed field text as a real: "." in front gets a "0" before it, at the end a "0" after it;
// then optional sign, digits, point and digits, exponent with E. False when it is no number.
bool parseSettingText(std::string text, float& value);
// The message record of the first check that fails on Enter (112 zero step, 113 zero
// tolerance, 114 t0 = tK; the last failing check decides), 0 when the settings are good.
int settingsError(const SimSettings& settings);
// The dialogue. Enter with good settings keeps them, clears runStarted and (unless for an
// optimisation run) redraws the settings panel; ESC puts every setting back.
void editSettings();

}  // namespace trox
