// Where the program looks for its data files: beside its own binary (the build folder, or a
// copied folder), then in ../share/trox from it (the installed layout, bin/ and share/trox/).
#pragma once

#include <string>
#include <vector>

namespace trox {

// The paths tried for a data file, in order, from the program's directory (trailing '/').
std::vector<std::string> dataFileCandidates(const std::string& programDir, const std::string& name);

// The first candidate that exists; empty when none does.
std::string findDataFile(const std::string& programDir, const std::string& name);

// "trox: trox.pic not found; looked for a, b" as one line, for standard error.
std::string dataFileNotFoundText(const std::string& programDir, const std::string& name);

}  // namespace trox
