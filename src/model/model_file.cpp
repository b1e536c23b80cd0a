// Model file layout, its checks, and the safe Save and Load.
//
// The file is words only: blockCount, linkCount, per block six words and two
// per parameter (low word of the float bits first), per segment six words.
// Decoding walks the image twice: the first pass only reads and checks counts,
// lengths and references, so a bad file costs no memory; the second builds.
// Save writes a temporary file first and turns the old file into the backup
// only once the new contents are complete, so no failure loses a saved model.
#include "model/model_file.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <limits>

#include "engine/engine.h"
#include "model/catalogue.h"

namespace trox {
namespace {

// A file we may not read is still a regular file: it must become the backup.
PathKind realPathKind(const char* name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (status.type() == std::filesystem::file_type::not_found) return PathKind::none;
  if (status.type() == std::filesystem::file_type::regular) return PathKind::regularFile;
  return PathKind::other;
}

int realRemove(const char* name) { return std::remove(name); }
int realRename(const char* from, const char* to) { return std::rename(from, to); }
std::FILE* realOpen(const char* name, const char* mode) { return std::fopen(name, mode); }
std::size_t realRead(void* data, std::size_t size, std::FILE* file) {
  return std::fread(data, 1, size, file);
}
std::size_t realWrite(const void* data, std::size_t size, std::FILE* file) {
  return std::fwrite(data, 1, size, file);
}
int realClose(std::FILE* file) { return std::fclose(file); }
bool realSameFile(const char* a, const char* b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

constexpr ModelFileOps realFileOps{realPathKind, realRemove, realRename, realOpen,
                                   realRead,     realWrite,  realClose,  realSameFile};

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

// The most bytes an image with the counts in its first two words can need;
// its own length when those counts make it bad.
std::size_t imageLimit(std::span<const uint8_t> image) {
  WordReader in{image};
  const int count = in.next();
  const int links = in.next();
  if (count <= 0 || links < 0) return image.size();
  return 4 + std::size_t(count) * 2 * (blockWords + 2 * wordMax) +
         std::size_t(links) * 2 * linkWords;
}

// Writes the whole image to name; false on any failure (the file may remain).
bool writeImage(const std::string& name, const std::vector<uint8_t>& image) {
  std::FILE* file = modelFileOps.openFile(name.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = modelFileOps.writeFile(image.data(), image.size(), file) == image.size();
  const bool closed = modelFileOps.closeFile(file) == 0;
  return written && closed;
}

}  // namespace

ModelFileOps modelFileOps = realFileOps;

void resetModelFileOps() { modelFileOps = realFileOps; }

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

bool saveModelFile(Engine& engine, const std::string& name) {
  if (!modelFitsFile(engine)) return false;
  const std::string backup = backupName(name);
  // Beside the file, so the final rename stays on the same file system.
  const std::string temporary = name + ".$$$";
  // A file that is its own backup (X.BAK, or a name linked to its backup) is
  // replaced without a backup: deleting "the old backup" would delete the file
  // itself, and with it the model saved there.
  const PathKind nameKind = modelFileOps.pathKind(name.c_str());
  const bool ownBackup = backup == name || modelFileOps.sameFile(name.c_str(), backup.c_str());
  const bool hadFile = !ownBackup && nameKind == PathKind::regularFile;
  // Only regular files are ever removed, renamed or replaced: a folder under
  // any of the three names fails the save before anything is touched.
  if (nameKind == PathKind::other || modelFileOps.pathKind(temporary.c_str()) == PathKind::other ||
      (hadFile && modelFileOps.pathKind(backup.c_str()) == PathKind::other))
    return false;
  if (!writeImage(temporary, encodeModel(engine))) {
    modelFileOps.removeFile(temporary.c_str());
    return false;
  }
  if (hadFile) {
    const bool oldBackupGone = modelFileOps.pathKind(backup.c_str()) == PathKind::none ||
                               modelFileOps.removeFile(backup.c_str()) == 0;
    if (!oldBackupGone || modelFileOps.renameFile(name.c_str(), backup.c_str()) != 0) {
      modelFileOps.removeFile(temporary.c_str());
      return false;
    }
  }
  if (modelFileOps.renameFile(temporary.c_str(), name.c_str()) != 0) {
    // The old contents are still the backup; put them back under their name.
    if (hadFile) modelFileOps.renameFile(backup.c_str(), name.c_str());
    modelFileOps.removeFile(temporary.c_str());
    return false;
  }
  engine.modelStore.modelSaved = true;
  return true;
}

LoadOutcome loadModelFile(Engine& engine, const std::string& name) {
  std::FILE* file = modelFileOps.openFile(name.c_str(), "rb");
  if (file == nullptr) return LoadOutcome::cannotOpen;
  // The buffer grows only with bytes really in the file, and no further than
  // a file with the counts of its first two words can need.
  std::vector<uint8_t> image;
  std::size_t limit = largestImageBytes;
  uint8_t chunk[65536];
  while (image.size() < limit) {
    const std::size_t wanted = std::min(sizeof chunk, limit - image.size());
    const std::size_t got = modelFileOps.readFile(chunk, wanted, file);
    image.insert(image.end(), chunk, chunk + got);
    if (limit == largestImageBytes && image.size() >= 4) limit = imageLimit(image);
    if (got < wanted) break;
  }
  const bool readFailed = std::ferror(file) != 0;
  modelFileOps.closeFile(file);
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  if (readFailed || !decodeModel(image, blocks, links)) return LoadOutcome::badFile;
  clearModel(engine);
  engine.modelStore.blocks = std::move(blocks);
  engine.modelStore.links = std::move(links);
  engine.modelStore.modelChanged = true;
  return LoadOutcome::loaded;
}

}  // namespace trox
