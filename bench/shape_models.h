// The shapes as engine models: a fresh model store and engine state holding
// the blocks that reference_shapes.inc writes out by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "shapes.h"

namespace trox::shapes {

inline int16_t addBlock(int type, std::vector<float> params, int input1 = 0, int input2 = 0) {
  BlockNode block;
  block.type = static_cast<int16_t>(type);
  block.input1 = static_cast<int16_t>(input1);
  block.input2 = static_cast<int16_t>(input2);
  block.params = std::move(params);
  appendBlock(programEngine(), block);
  return static_cast<int16_t>(blockCount(programEngine()));
}

inline void addMotif(int source) {
  int last = addBlock(1, {0, tfGain, tfB0, tfA0, tfA1, 0, 0}, source);
  last = addBlock(44, {saturationGain, saturationLow, saturationHigh}, last);
  last = addBlock(9, {thirdGain, thirdTime, thirdDamping, 0, 0, 0}, last);
  last = addBlock(48, {relayLow, relayHigh, 0}, last);
  last = addBlock(10, {secondGain, secondLead, secondTime, secondDamping, 0, 0}, last);
  std::vector<float> table(tableX, tableX + tablePoints);
  table.insert(table.end(), tableY, tableY + tablePoints);
  last = addBlock(52, table, last);
  last = addBlock(3, {lagGain, motifLagTime, 0}, last);
  last = addBlock(43, {motifGain}, last);
  const int noise = addBlock(22, {noiseMean});
  addBlock(24, {}, last, noise);
}

// The program's engine as at start, holding the shape of n blocks.
inline void buildShape(Shape shape, int n) {
  resetEngine(programEngine());
  switch (shape) {
    case Shape::lagChain:
    case Shape::closedLoop: {
      const int source = addBlock(13, {1});
      const int lags = shape == Shape::lagChain ? n : n - 1;
      int last = shape == Shape::lagChain ? source : addBlock(23, {}, source, source + lags + 1);
      for (int i = 0; i < lags; ++i) last = addBlock(3, {lagGain, lagTime, 0}, last);
      break;
    }
    case Shape::oscillatorChain:
    case Shape::oscillatorBank: {
      const int source = addBlock(13, {1});
      int last = source;
      for (int i = 0; i < n; ++i) {
        const int input = shape == Shape::oscillatorBank ? source : last;
        last = addBlock(4, {oscillatorGain, oscillatorTime(i), oscillatorDamping, 0, 0}, input);
      }
      break;
    }
    case Shape::fanOutBank: {
      const int source = addBlock(16, {sineFrequency});
      for (int i = 0; i < n; ++i) addBlock(3, {lagGain, bankLagTime(i), 0}, source);
      break;
    }
    case Shape::mixedMotif: {
      const int source = addBlock(16, {sineFrequency});
      for (int c = 0; c < n / motifLength; ++c) addMotif(source);
      break;
    }
  }
}

}  // namespace trox::shapes
