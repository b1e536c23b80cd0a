// Subprocess runner and fixture helpers of the batch command tests.
#include "run_batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "temp_folder.h"

namespace trox {

namespace fs = std::filesystem;

namespace {

std::vector<char*> pointersOf(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& w : words) pointers.push_back(w.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Waits for the child; its exit code, 128 + signal when a signal ended it, -1 on failure.
int exitCodeOf(pid_t child) {
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts trox-batch in dir, standard output into dir/.stdout, standard error into errPath
// (a file it creates, or a terminal it opens), its files capped at fileSizeLimit bytes when
// that is above 0.
pid_t startBatch(const std::vector<std::string>& arguments, const fs::path& dir,
                 const std::string& errPath, uint64_t fileSizeLimit = 0) {
  std::vector<std::string> argv{TROX_BATCH_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers = pointersOf(argv);
  const std::string outPath = (dir / ".stdout").string();
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644);
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    if (fileSizeLimit > 0) {
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  return child;
}

std::string takeFile(const fs::path& path) {
  std::ifstream in(path);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  fs::remove(path);
  return text;
}

}  // namespace

BatchResult runBatch(const std::vector<std::string>& arguments, const fs::path& dir,
                     uint64_t fileSizeLimit) {
  const pid_t child = startBatch(arguments, dir, (dir / ".stderr").string(), fileSizeLimit);
  BatchResult result;
  result.exitCode = exitCodeOf(child);
  result.out = takeFile(dir / ".stdout");
  result.err = takeFile(dir / ".stderr");
  return result;
}

BatchResult runBatchOnTerminal(const std::vector<std::string>& arguments, const fs::path& dir) {
  BatchResult result;
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return result;
  const pid_t child = startBatch(arguments, dir, ptsname(terminal));
  // Only the child holds the terminal's other end: reading ends when it has exited.
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) {
    result.err.append(buffer, size_t(n));
  }
  close(terminal);
  result.exitCode = exitCodeOf(child);
  result.out = takeFile(dir / ".stdout");
  return result;
}

int runProgram(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& input) {
  std::vector<std::string> args = argv;
  std::vector<char*> pointers = pointersOf(args);
  const std::string path = fs::path(TROX_BATCH_PROGRAM).parent_path().string() + ":" +
                           (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    setenv("PATH", path.c_str(), 1);
    execvp(pointers[0], pointers.data());
    _exit(127);
  }
  return exitCodeOf(child);
}

std::map<std::string, std::vector<uint8_t>> folderFiles(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = readFileBytes(entry.path());
    }
  }
  return files;
}

namespace {

// Every test directory of this process lies in one folder, in the process's own.
fs::path processDirectory() { return fs::path(testFolder()) / "batch_tests"; }

struct RemoveTestDirectories : ::testing::Environment {
  void TearDown() override { fs::remove_all(processDirectory()); }
};

// Registered during static initialisation, before the tests run; gtest takes ownership of the
// object and calls TearDown after the tests.
[[maybe_unused]] ::testing::Environment* const removal =
    ::testing::AddGlobalTestEnvironment(new RemoveTestDirectories);

}  // namespace

fs::path testDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir =
      processDirectory() / (std::string(info->test_suite_name()) + "_" + info->name());
  // A second call in the same test wipes what the first left, so a loop over cases starts each
  // time with an empty directory.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void expectUsageError(const std::vector<std::string>& arguments, const fs::path& dir) {
  std::string label;
  for (const std::string& a : arguments) label += a + " ";
  const BatchResult result = runBatch(arguments, dir);
  EXPECT_EQ(result.exitCode, 2) << label;
  EXPECT_TRUE(result.out.empty()) << label;
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(result.err.rfind("error", 0), 0u) << label << ": " << result.err;
}

fs::path examplesDirectory() { return fs::path(TROX_SOURCE_DIR) / "examples"; }

std::vector<uint8_t> readFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void writeFileText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace trox
