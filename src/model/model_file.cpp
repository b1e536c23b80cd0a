// Model file layout and its checks.
//
// The file is words only: blockCount, linkCount, per block six words and two
// per parameter (low word of the float bits first), per segment six words.
// Decoding walks the image twice: the first pass only reads and checks counts,
// lengths and references, so a bad file costs no memory; the second builds.
#include "model/model_file.h"

#include <bit>
#include <limits>

#include "engine/engine.h"
#include "model/catalogue.h"

namespace trox {
namespace {

constexpr std::size_t blockWords = 6;
constexpr std::size_t linkWords = 6;
constexpr std::size_t wordMax = std::numeric_limits<int16_t>::max();
// The largest image the 16-bit counts allow; Load reads no further.
constexpr std::size_t largestImageBytes =
    2 * (2 + wordMax * (blockWords + 2 * wordMax) + wordMax * linkWords);

void putWord(std::vector<uint8_t>& out, uint16_t word) {
  out.push_back(static_cast<uint8_t>(word & 0xFF));
  out.push_back(static_cast<uint8_t>(word >> 8));
}

void putSigned(std::vector<uint8_t>& out, int value) {
  putWord(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
}

// Reads words from an image without ever reading past its end.
struct WordReader {
  std::span<const uint8_t> image;
  std::size_t pos = 0;

  std::size_t wordsLeft() const { return (image.size() - pos) / 2; }
  int16_t next() {
    const uint16_t word = static_cast<uint16_t>(image[pos] | (image[pos + 1] << 8));
    pos += 2;
    return static_cast<int16_t>(word);
  }
  float nextFloat() {
    const uint16_t low = static_cast<uint16_t>(next());
    const uint16_t high = static_cast<uint16_t>(next());
    return std::bit_cast<float>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
  }
};

bool isReference(int value, int count) { return value >= 0 && value <= count; }

// A block record that the engine and the editor can work with: a known type,
// inputs naming existing blocks, a second input only where the type has one.
bool goodBlockHeader(int16_t type, int16_t input1, int16_t input2, int count) {
  if (type < 1 || type > blockTypeCount) return false;
  if (!isReference(input1, count) || !isReference(input2, count)) return false;
  return input2 == 0 || isTwoInputType(type);
}

bool goodLink(int16_t sourceBlock, int16_t direction, int count) {
  return isReference(sourceBlock, count) && direction >= directionRight &&
         direction <= directionDown;
}

// First pass: true when the whole image is a good model file. Reads only.
bool imageIsGood(std::span<const uint8_t> image) {
  WordReader in{image};
  if (in.wordsLeft() < 2) return false;
  const int count = in.next();
  const int links = in.next();
  if (count <= 0 || links < 0) return false;
  for (int n = 0; n < count; ++n) {
    if (in.wordsLeft() < blockWords) return false;
    const int16_t type = in.next(), input1 = in.next(), input2 = in.next();
    const int16_t paramCount = in.next();
    in.next();
    in.next();
    if (paramCount < 0 || !goodBlockHeader(type, input1, input2, count)) return false;
    if (in.wordsLeft() < 2 * static_cast<std::size_t>(paramCount)) return false;
    in.pos += 4 * static_cast<std::size_t>(paramCount);
  }
  if (in.wordsLeft() < linkWords * static_cast<std::size_t>(links)) return false;
  for (int n = 0; n < links; ++n) {
    in.pos += 8;
    const int16_t sourceBlock = in.next();
    const int16_t direction = in.next();
    if (!goodLink(sourceBlock, direction, count)) return false;
  }
  return true;
}

}  // namespace

std::size_t modelImageLimit(std::span<const uint8_t> head) {
  if (head.size() < 4) return largestImageBytes;
  WordReader in{head};
  const int count = in.next();
  const int links = in.next();
  if (count <= 0 || links < 0) return head.size();
  return 4 + std::size_t(count) * 2 * (blockWords + 2 * wordMax) +
         std::size_t(links) * 2 * linkWords;
}

bool modelFitsFile(Engine& engine) {
  if (engine.modelStore.blocks.empty() || engine.modelStore.blocks.size() > wordMax) return false;
  if (engine.modelStore.links.size() > wordMax) return false;
  for (const BlockNode& block : engine.modelStore.blocks) {
    if (block.params.size() > wordMax) return false;
  }
  return true;
}

std::vector<uint8_t> encodeModel(Engine& engine) {
  std::vector<uint8_t> out;
  putSigned(out, blockCount(engine));
  putSigned(out, linkCount(engine));
  for (const BlockNode& block : engine.modelStore.blocks) {
    for (int value : {int{block.type}, int{block.input1}, int{block.input2},
                      int{block.paramCount()}, int{block.x}, int{block.y}}) {
      putSigned(out, value);
    }
    for (float value : block.params) {
      const uint32_t bits = std::bit_cast<uint32_t>(value);
      putWord(out, static_cast<uint16_t>(bits & 0xFFFF));
      putWord(out, static_cast<uint16_t>(bits >> 16));
    }
  }
  for (const LinkSegment& link : engine.modelStore.links) {
    for (int value : {int{link.x1}, int{link.y1}, int{link.x2}, int{link.y2}, int{link.sourceBlock},
                      int{link.direction}}) {
      putSigned(out, value);
    }
  }
  return out;
}

bool decodeModel(std::span<const uint8_t> image, std::vector<BlockNode>& blocks,
                 std::vector<LinkSegment>& links) {
  if (!imageIsGood(image)) return false;
  WordReader in{image};
  const int count = in.next();
  const int linkTotal = in.next();
  std::vector<BlockNode> newBlocks(static_cast<std::size_t>(count));
  for (BlockNode& block : newBlocks) {
    block.type = in.next();
    block.input1 = in.next();
    block.input2 = in.next();
    block.params.resize(static_cast<std::size_t>(in.next()));
    block.x = in.next();
    block.y = in.next();
    for (float& value : block.params) value = in.nextFloat();
  }
  std::vector<LinkSegment> newLinks(static_cast<std::size_t>(linkTotal));
  for (LinkSegment& link : newLinks) {
    link.x1 = in.next();
    link.y1 = in.next();
    link.x2 = in.next();
    link.y2 = in.next();
    link.sourceBlock = in.next();
    link.direction = static_cast<uint8_t>(in.next());
  }
  blocks = std::move(newBlocks);
  links = std::move(newLinks);
  return true;
}

std::string backupName(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find('.', start);
  if (dot == std::string::npos) return name + ".BAK";
  return name.substr(0, dot + 1) + "BAK";
}

bool adoptModelImage(Engine& engine, std::span<const uint8_t> image) {
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  if (!decodeModel(image, blocks, links)) return false;
  clearModel(engine);
  engine.modelStore.blocks = std::move(blocks);
  engine.modelStore.links = std::move(links);
  engine.modelStore.modelChanged = true;
  return true;
}

}  // namespace trox
