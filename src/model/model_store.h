// The model in memory: the block list, the connection segments and the flags
// that say whether it was saved or changed. Blocks are numbered by their
// 1-based position in the block list; deleting a block renumbers every reference.
#pragma once

#include <cstdint>
#include <vector>

namespace trox {

struct Engine;

struct BlockNode {
  int16_t type = 0;
  int16_t input1 = 0;    // block feeding the first input; 0 = not connected
  int16_t input2 = 0;    // block feeding the second input (two-input types only)
  int16_t x = 0;         // left edge of the picture, model coordinates
  int16_t y = 0;         // top edge of the picture, model coordinates
  int16_t auxIndex = 0;  // position in the evaluation order; never stored in a file
  std::vector<float> params;

  int16_t paramCount() const { return static_cast<int16_t>(params.size()); }
};

// Pen directions of a segment.
enum Direction : uint8_t {
  directionRight = 1,
  directionLeft = 2,
  directionUp = 3,
  directionDown = 4
};

struct LinkSegment {
  int16_t x1 = 0, y1 = 0;
  int16_t x2 = 0, y2 = 0;
  int16_t sourceBlock = 0;  // block whose output the line starts from; 0 = none
  uint8_t direction = directionRight;
};

struct ModelStore {
  std::vector<BlockNode> blocks;     // block n is blocks[n - 1]
  std::vector<LinkSegment> links;    // in drawing order
  int16_t resultBlock[2] = {0, 0};   // blocks of result windows 1 and 2; -n = switched off
  int16_t originX = 0, originY = 0;  // model point (mx, my) shows at (mx - originX, my - originY)
  bool modelSaved = true;            // an empty model needs no saving
  bool modelChanged = false;         // the result screens redraw the diagram when set
};

// Empties the model and puts every flag as at program start.
void resetModel(Engine& engine);

int blockCount(Engine& engine);
int linkCount(Engine& engine);

// Block n (1 <= n <= blockCount); another n is an internal error (code 100).
BlockNode& getBlock(Engine& engine, int n);

// Appends a block (it gets number blockCount + 1) or a segment.
void appendBlock(Engine& engine, BlockNode block);
void appendLink(Engine& engine, const LinkSegment& segment);

// The reference rule of a deletion of block n: n itself becomes 0, higher numbers drop by one.
int16_t renumberedReference(int16_t reference, int n);

// Removes block n with its outgoing segments and renumbers the model's own references (inputs,
// result windows). deleteBlock (engine/model_edits.h) also tells the other holders.
void removeBlock(Engine& engine, int n);

// Frees every block and segment; counts and result windows become 0.
void clearModel(Engine& engine);

}  // namespace trox
