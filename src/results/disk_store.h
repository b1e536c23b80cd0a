// The result file of disk mode, TROX.TMP: 128-byte records of 32 reals. Each recorded point
// takes recordsPerPoint records holding the outputs of blocks 1, 2, ... in order, so the run
// appends and the readers fetch a series record by record. A few whole series read back are
// kept in a small cache, dropped whenever the file changes.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

constexpr int diskRecordBytes = 128;
constexpr int realsPerDiskRecord = diskRecordBytes / 4;

// Where the file lives: TROX.TMP and TROXTMP.BAK in the current folder (tests may move them).
struct DiskStorePaths {
  std::string resultFile = "TROX.TMP";
  std::string backupFile = "TROXTMP.BAK";
};
extern DiskStorePaths diskStorePaths;

// Makes the new empty result file: deletes TROXTMP.BAK, renames TROX.TMP to it, creates
// TROX.TMP. False when the creation fails (the old files stay as far as they got).
bool createResultFile();
// Closes the file and drops the cache (the file itself stays on disk).
void closeResultFile();

// The run's side: point `point` of every series, outputs[1 .. seriesCount].
void writeDiskPoint(int point, const float* outputs, int seriesCount);
// Keeps the even points: point j := point 2 j for j = 1 .. keptPoints - 1.
void halveDiskPoints(int keptPoints);

// Reads point i of block's series; 0 when it cannot be read.
float readDiskPoint(int block, int point);
// The first `rows` points of block's series, read into the cache; null when the file cannot
// give them.
const float* readDiskSeries(int block, int rows);

// Releases everything (tests).
void resetDiskStore();

}  // namespace trox
