// Opening the installed data files (trox.pic, trox.hlp, trox.blc) for reading.
#pragma once

#include <cstdio>
#include <string>

namespace trox {

// The file at path opened for binary reading, or null when it cannot be opened or is no
// regular file (a folder opens on some systems, then fails every read).
std::FILE* openDataFile(const std::string& path);

}  // namespace trox
