// Starting graphics and computing the screen layout values.
#pragma once

namespace trox {

// Starts the 640 x 200 two-colour screen, computes the layout and puts the cursor at its
// start position; when graphics cannot start, writes the error text and ends the program.
void startGraphics();
// Computes the layout values from the screen size (part of startGraphics).
void computeLayout();

}  // namespace trox
