// Handing out the names of the transfer-function blocks.
#include "freq/tf_labels.h"

#include <cstddef>

#include "engine/engine.h"
#include "freq/transfer_function.h"
#include "model/model_store.h"

namespace trox {

namespace {

constexpr char nameLetters[] = "ABCDEFGHIJKNOPQRSTUVWXYZ";  // no L, no M
constexpr int nameLetterCount = sizeof(nameLetters) - 1;
constexpr int nameCount = nameLetterCount * 11;  // blank, then the digits 0 to 9

}  // namespace

TfLabel tfLabelName(int ordinal) {
  if (ordinal < 1 || ordinal > nameCount) return TfLabel{};
  // Ordinal 24 is Z with a blank, 25 is A0 and 264 is Z9.
  const int round = (ordinal - 1) / nameLetterCount;  // 0 = blank, 1 = "0", ...
  const int letter = (ordinal - 1) % nameLetterCount;
  return TfLabel{nameLetters[letter], round == 0 ? ' ' : static_cast<char>('0' + round - 1)};
}

int buildTfLabels(Engine& engine) {
  engine.tfLabels.labels.assign(engine.modelStore.blocks.size(), TfLabel{});
  engine.tfLabels.namedCount = 0;
  for (std::size_t i = 0; i < engine.modelStore.blocks.size(); ++i) {
    if (!isTfBlockType(engine.modelStore.blocks[i].type)) continue;
    const TfLabel name = tfLabelName(engine.tfLabels.namedCount + 1);
    if (name.letter == ' ') break;
    engine.tfLabels.labels[i] = name;
    ++engine.tfLabels.namedCount;
  }
  return engine.tfLabels.namedCount;
}

void releaseTfLabels(Engine& engine) { engine.tfLabels = TfLabels{}; }

int tfBlockByName(Engine& engine, char letter, char digit) {
  if (letter == ' ') return 0;
  for (std::size_t i = 0; i < engine.tfLabels.labels.size(); ++i) {
    if (engine.tfLabels.labels[i].letter == letter && engine.tfLabels.labels[i].digit == digit) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

}  // namespace trox
