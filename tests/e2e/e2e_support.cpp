// The end-to-end harness: processes through posix_spawn, PNGs through libpng.
#include "e2e_support.h"

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace trox {
namespace {

namespace fs = std::filesystem;

// Uses libpng's simplified interface, where the order matters: the first call reads the header,
// then the wanted format is set, and only then does PNG_IMAGE_SIZE give the right buffer size. On
// failure the shot keeps its old contents.
bool loadPng(const std::string& path, Shot& shot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  shot.width = int(image.width);
  shot.height = int(image.height);
  shot.rgb.resize(size_t(shot.width) * size_t(shot.height));
  // A row stride of 0 packs the rows without gaps, so pixel i starts at byte 3 * i. The bytes AA
  // 00 00 become 0xAA0000.
  for (size_t i = 0; i < shot.rgb.size(); ++i)
    shot.rgb[i] = uint32_t(bytes[3 * i]) << 16 | uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
  return true;
}

void loadText(const std::string& path, Shot& shot) {
  std::ifstream in(path, std::ios::binary);
  // Lines are kept as code points so that an index means a screen column; a frame character such
  // as ╔ takes three bytes in UTF-8 but one cell.
  std::string line;
  while (std::getline(in, line)) shot.lines.push_back(toCodePoints(line));
}

}  // namespace

int Shot::litCount(int x1, int y1, int x2, int y2) const {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += lit(x, y);
  return count;
}

// Rows and columns count from 1. A start outside the text gives an empty string, and a count
// running past the line's end gives just what is there.
std::string Shot::text(int row, int col, int count) const {
  if (row < 1 || row > int(lines.size())) return "";
  const std::u32string& line = lines[size_t(row - 1)];
  if (col < 1 || size_t(col - 1) >= line.size()) return "";
  return toUtf8(line.substr(size_t(col - 1), size_t(count)));
}

std::string troxProgram() { return TROX_PROGRAM; }
std::string dialogueProgram() { return TROX_DIALOGUE_PROGRAM; }
std::string scriptFile(const std::string& name) {
  return std::string(TROX_E2E_SCRIPTS) + "/" + name + ".keys";
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Session runSession(const std::string& program, const std::string& script, const std::string& name,
                   const std::vector<std::string>& extra) {
  Session session;
  std::string folderName = name;
  for (char& ch : folderName)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-') ch = '_';
  session.folder = testFolder() + "trox-e2e-" + folderName;
  fs::remove_all(session.folder);
  fs::create_directories(session.folder);
  std::string keys = session.folder + "/script.keys";
  std::ofstream(keys, std::ios::binary) << script;
  std::string prefix = session.folder + "/shot";
  std::string outPath = session.folder + "/stdout.txt", errPath = session.folder + "/stderr.txt";

  std::vector<std::string> args = {program, "--headless", "--keys", keys, "--shots", prefix};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addchdir_np(&actions, session.folder.c_str());
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return session;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  session.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  session.output = readFile(outPath);
  session.errors = readFile(errPath);
  for (int n = 1;; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", n);
    Shot shot;
    shot.pngPath = prefix + number + ".png";
    if (!fs::exists(shot.pngPath)) break;
    EXPECT_TRUE(loadPng(shot.pngPath, shot)) << shot.pngPath;
    if (fs::exists(prefix + number + ".txt")) loadText(prefix + number + ".txt", shot);
    session.shots.push_back(std::move(shot));
  }
  return session;
}

// The folder is named after the running test, so a second call in one test deletes the files of
// the first. Sessions already returned stay usable because their pixels and texts are in memory.
Session runScript(const std::string& program, const std::string& script,
                  const std::vector<std::string>& extra) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return runSession(program, script, std::string(test->test_suite_name()) + "." + test->name(),
                    extra);
}

std::u32string toCodePoints(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For E2 95 94
    // extra is 2 and the mask 0x0F, leaving 2; appending six bits twice gives 0x95 and then
    // 0x2554, the character ╔.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t point = extra == 0 ? c : c & (0x3F >> extra);
    // The bound on the index ends a sequence cut off by the end of the string without reading past
    // it.
    for (int k = 1; k <= extra && i + size_t(k) < utf8.size(); ++k)
      point = point << 6 | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3F);
    out.push_back(point);
    i += size_t(extra) + 1;
  }
  return out;
}

// The reverse of toCodePoints: the value's size selects one to four bytes, each following byte
// carrying six bits, so 0x2554 becomes E2 95 94 again.
std::string toUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t p : text) {
    if (p < 0x80) {
      out.push_back(char(p));
    } else if (p < 0x800) {
      out.push_back(char(0xC0 | p >> 6));
      out.push_back(char(0x80 | (p & 0x3F)));
    } else if (p < 0x10000) {
      out.push_back(char(0xE0 | p >> 12));
      out.push_back(char(0x80 | (p >> 6 & 0x3F)));
      out.push_back(char(0x80 | (p & 0x3F)));
    } else {
      out.push_back(char(0xF0 | p >> 18));
      out.push_back(char(0x80 | (p >> 12 & 0x3F)));
      out.push_back(char(0x80 | (p >> 6 & 0x3F)));
      out.push_back(char(0x80 | (p & 0x3F)));
    }
  }
  return out;
}

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  previousSoftLimit = limit.rlim_cur;
  limit.rlim_cur = bytes;
  // The signal of the limit keeps its default here, so that a session shows its own handling
  // (an ignored signal would stay ignored in the session); the test's own writes meanwhile,
  // the key script, stay far below the limit.
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previousSoftLimit;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace trox
