// The short names of the transfer-function blocks (A .. K, N .. Z, A0 ..),
// one per block of the model, and the lookup of a block by its name.
#pragma once

#include <vector>

namespace trox {

struct Engine;

// A letter and a blank or a digit; both blank for a block without a name.
struct TfLabel {
  char letter = ' ';
  char digit = ' ';
};

// Derived from the model: labels[n - 1] belongs to block n.
struct TfLabels {
  std::vector<TfLabel> labels;
  int namedCount = 0;  // blocks that got a name
};

// Names every block of TfBlockTypes in block-number order; returns how many
// were named (0: the model has nothing to analyse).
int buildTfLabels(Engine& engine);

// Frees the labels (the model changed); also the reset for tests.
void releaseTfLabels(Engine& engine);

// The name of the ordinal-th transfer-function block (1-based). Letters skip
// L (the plot command) and M (the memory slots); 24 letters times blank and
// ten digits give 264 names, and blocks beyond them stay unnamed (blank).
TfLabel tfLabelName(int ordinal);

// The block carrying the name (digit blank for a one-letter name) in the
// labels as last built; 0 when none does.
int tfBlockByName(Engine& engine, char letter, char digit);

}  // namespace trox
