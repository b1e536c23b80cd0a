// Save writes a temporary file first and turns the old file into the backup
// only once the new contents are complete, so no failure loses a saved model.
#include "session/model_disk.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "model/model_file.h"
#include "platform/files.h"

namespace trox {

bool saveModelFile(Engine& engine, const std::string& name) {
  if (!modelFitsFile(engine)) return false;
  const std::string backup = backupName(name);
  // Beside the file, so the final rename stays on the same file system.
  const std::string temporary = name + ".$$$";
  // A file that is its own backup (X.BAK, or a name linked to its backup) is
  // replaced without a backup: deleting "the old backup" would delete the file
  // itself, and with it the model saved there.
  const FileKind nameKind = fileKind(name);
  const bool ownBackup = backup == name || sameFile(name, backup);
  const bool hadFile = !ownBackup && nameKind == FileKind::regular;
  // Only regular files are ever removed, renamed or replaced: a folder under
  // any of the three names fails the save before anything is touched.
  if (nameKind == FileKind::other || fileKind(temporary) == FileKind::other ||
      (hadFile && fileKind(backup) == FileKind::other))
    return false;
  const std::vector<uint8_t> image = encodeModel(engine);
  const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
  if (!writeWholeFile(temporary, bytes)) {
    removeFile(temporary);
    return false;
  }
  if (hadFile) {
    const bool oldBackupGone = fileKind(backup) == FileKind::none || removeFile(backup);
    if (!oldBackupGone || !renameFile(name, backup)) {
      removeFile(temporary);
      return false;
    }
  }
  if (!renameFile(temporary, name)) {
    // The old contents are still the backup; put them back under their name.
    if (hadFile) renameFile(backup, name);
    removeFile(temporary);
    return false;
  }
  engine.modelStore.modelSaved = true;
  return true;
}

LoadOutcome loadModelFile(Engine& engine, const std::string& name) {
  RecordFile file;
  if (!openRecordFile(file, name, 1, FileMode::read)) return LoadOutcome::cannotOpen;
  // The buffer grows only with bytes really in the file, and no further than
  // a file with the counts of its first two words can need.
  std::vector<uint8_t> image;
  std::size_t limit = modelImageLimit(image);
  bool readFailed = false;
  uint8_t chunk[65536];
  while (image.size() < limit) {
    const uint32_t wanted = uint32_t(std::min(sizeof chunk, limit - image.size()));
    uint32_t got = 0;
    readFailed = !readBytes(file, chunk, wanted, got);
    image.insert(image.end(), chunk, chunk + got);
    limit = std::min(limit, modelImageLimit(image));
    if (readFailed || got < wanted) break;
  }
  closeRecordFile(file);
  if (readFailed || !adoptModelImage(engine, image)) return LoadOutcome::badFile;
  return LoadOutcome::loaded;
}

}  // namespace trox
