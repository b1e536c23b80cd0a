#include <gtest/gtest.h>

#include <fstream>

#include "run_batch.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// A constant 1 through a gain (block 2) into a lag (block 3: K, T, Y0).
constexpr const char* lagModel =
    R"({"blocks":[{"type":13,"params":[1]},{"type":43,"input1":1,"params":[2]},)"
    R"({"type":3,"input1":2,"params":[1,0.5,0]}]})";

std::vector<std::string> sweepArguments(const std::string& out,
                                        const std::vector<std::string>& more) {
  std::vector<std::string> args{"sweep",        "lag.json", "--param", "2:1:1,2,4", "--param",
                                "3:2:0.25:1:4", "--points", "5",       "--out",     out};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::string fileText(const fs::path& path) {
  const std::vector<uint8_t> bytes = readFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

fs::path sweepDirectory() {
  const fs::path dir = testDirectory();
  writeFileText(dir / "lag.json", lagModel);
  return dir;
}

TEST(SweepCommand, IndexNamesEveryPointLastParameterFastest) {
  const fs::path dir = sweepDirectory();
  const BatchResult result = runBatch(sweepArguments("grid", {}), dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  const std::vector<std::string> index = linesOf(fileText(dir / "grid/index.csv"));
  ASSERT_EQ(index.size(), 13u);
  EXPECT_EQ(index[0], "point,b2p1,b3p2,exit,error,file");
  EXPECT_EQ(index[1], "1,1,0.25,0,,point-0001.csv");
  EXPECT_EQ(index[2], "2,1,0.5,0,,point-0002.csv");
  EXPECT_EQ(index[4], "4,1,1,0,,point-0004.csv");
  EXPECT_EQ(index[12], "12,4,1,0,,point-0012.csv");
  // Each file is the simulate run of its point.
  const BatchResult alone = runBatch({"sweep", "lag.json", "--param", "2:1:4", "--param", "3:2:1",
                                      "--points", "5", "--out", "one"},
                                     dir);
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_EQ(readFileBytes(dir / "grid/point-0012.csv"), readFileBytes(dir / "one/point-0001.csv"));
  const std::vector<std::string> rows = linesOf(fileText(dir / "one/point-0001.csv"));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "t,b1,b2,b3");
  EXPECT_EQ(rows[1].rfind("0,1,4,0", 0), 0u) << "gain 4 at t0";
}

TEST(SweepCommand, FourJobsWriteTheSameBytesAsOne) {
  const fs::path dir = sweepDirectory();
  struct Case {
    const char* label;
    std::vector<std::string> run;
  };
  const Case cases[] = {
      {"simulate", {}},
      {"simulate json", {"--format", "json", "--blocks", "3"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> one = c.run, four = c.run;
    one.insert(one.end(), {"--jobs", "1"});
    four.insert(four.end(), {"--jobs", "4"});
    ASSERT_EQ(runBatch(sweepArguments("one", one), dir).exitCode, 0) << c.label;
    ASSERT_EQ(runBatch(sweepArguments("four", four), dir).exitCode, 0) << c.label;
    const auto files = folderFiles(dir / "one");
    EXPECT_EQ(files.size(), 13u) << c.label;
    EXPECT_EQ(files, folderFiles(dir / "four")) << c.label;
    fs::remove_all(dir / "one");
    fs::remove_all(dir / "four");
  }
}

TEST(SweepCommand, OptimisePointsSearchFromTheirGridValues) {
  const fs::path dir = sweepDirectory();
  const std::vector<std::string> search{"--goal", "3", "--opt-param", "2:1:0:5", "--evals", "4"};
  std::vector<std::string> one = search, four = search;
  one.insert(one.end(), {"--jobs", "1"});
  four.insert(four.end(), {"--jobs", "4"});
  std::vector<std::string> args = sweepArguments("one", one);
  args.erase(args.begin() + 6, args.begin() + 8);  // --points belongs to simulate
  ASSERT_EQ(runBatch(args, dir).exitCode, 0);
  args = sweepArguments("four", four);
  args.erase(args.begin() + 6, args.begin() + 8);
  ASSERT_EQ(runBatch(args, dir).exitCode, 0);
  EXPECT_EQ(folderFiles(dir / "one"), folderFiles(dir / "four"));
  const BatchResult direct =
      runBatch({"optimise", "lag.json", "--goal", "3", "--param", "2:1:0:5", "--evals", "4"}, dir);
  // Point 8: gain 2 (as in the model) and T = 1.
  std::string t1Model = lagModel;
  t1Model.replace(t1Model.find("0.5"), 3, "1");
  writeFileText(dir / "t1.json", t1Model);
  const BatchResult t1 =
      runBatch({"optimise", "t1.json", "--goal", "3", "--param", "2:1:0:5", "--evals", "4"}, dir);
  ASSERT_EQ(t1.exitCode, 0) << t1.err;
  EXPECT_EQ(fileText(dir / "one/point-0008.csv"), t1.out);
  EXPECT_NE(direct.out, t1.out) << "the grid value of T made a difference";
}

TEST(SweepCommand, ListedCommandsThroughGnuParallelGiveTheSameFiles) {
  const fs::path dir = sweepDirectory();
  ASSERT_EQ(runBatch(sweepArguments("local", {"--jobs", "2"}), dir).exitCode, 0);
  const BatchResult listed = runBatch(sweepArguments("spread", {"--list"}), dir);
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(linesOf(listed.out).size(), 12u);
  writeFileText(dir / "jobs.txt", listed.out);
  ASSERT_EQ(runProgram({"parallel", "-j", "4"}, dir, dir / "jobs.txt"), 0);
  const BatchResult collected = runBatch(sweepArguments("spread", {"--collect"}), dir);
  ASSERT_EQ(collected.exitCode, 0) << collected.err;
  EXPECT_EQ(folderFiles(dir / "local"), folderFiles(dir / "spread"));
}

TEST(SweepCommand, ListedCommandsKeepEveryArgumentOneWord) {
  // A folder name the shell would otherwise split, expand or run.
  const fs::path dir = sweepDirectory();
  const std::string out = "it's $(touch hacked); `touch hacked` *";
  const BatchResult listed = runBatch(
      {"sweep", "lag.json", "--param", "2:1:1,2", "--points", "3", "--out", out, "--list"}, dir);
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  writeFileText(dir / "jobs.sh", listed.out);
  ASSERT_EQ(runProgram({"sh", "jobs.sh"}, dir, "/dev/null"), 0);
  EXPECT_FALSE(fs::exists(dir / "hacked"));
  EXPECT_TRUE(fs::exists(dir / out / "point-0001.csv"));
  EXPECT_TRUE(fs::exists(dir / out / "point-0002.csv"));
}

TEST(SweepCommand, RunErrorsAreResultsInTheIndex) {
  // A gain of 1e30 overflows at once; the other point runs as usual.
  const fs::path dir = sweepDirectory();
  const BatchResult result =
      runBatch({"sweep", "lag.json", "--param", "2:1:1,1e30", "--points", "3", "--out", "r"}, dir);
  EXPECT_EQ(result.exitCode, 4);
  const std::vector<std::string> index = linesOf(fileText(dir / "r/index.csv"));
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[1], "1,1,0,,point-0001.csv");
  EXPECT_EQ(index[2],
            "2,1.00000002e+30,4,\"error 26 block 3: block output overflow, run stopped at t = 0\","
            "point-0002.csv");
  EXPECT_FALSE(fs::exists(dir / "r/point-0001.status")) << "status files are removed";
}

TEST(SweepCommand, CollectBeforeThePointsRanNamesTheMissingOne) {
  const fs::path dir = sweepDirectory();
  const std::vector<std::string> grid{"sweep", "lag.json", "--param", "2:1:1,2", "--out", "c"};
  std::vector<std::string> first = grid;
  first.insert(first.end(), {"--point", "1"});
  ASSERT_EQ(runBatch(first, dir).exitCode, 0);
  std::vector<std::string> collect = grid;
  collect.push_back("--collect");
  const BatchResult result = runBatch(collect, dir);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.err.rfind("error: point 2 has not run", 0), 0u) << result.err;
  EXPECT_FALSE(fs::exists(dir / "c/index.csv"));
}

TEST(SweepCommand, RefusesGridsAndOptionsThatMeanNothing) {
  const fs::path dir = sweepDirectory();
  const std::vector<std::vector<std::string>> extra = {
      {"--param", "2:1"},
      {"--param", "2:1:1:2"},
      {"--param", "4:1:1"},
      {"--param", "2:2:1"},
      {"--param", "2:1:1,,2"},
      {"--param", "2:1:1,x"},
      {"--param", "2:1:1,inf"},
      {"--param", "2:1:0:1:0"},
      {"--param", "2:1:0:1:2.5"},
      {"--param", "2:1:0:1:1000:"},
      {"--param", "2:1:0:1:1000", "--param", "3:1:0:1:1001"},
      {"--param", "2:1:1,2", "--point", "3"},
      {"--param", "2:1:1", "--jobs", "0"},
      {"--param", "2:1:1", "--list", "--jobs", "2"},
      {"--param", "2:1:1", "--list", "--collect"},
      {"--param", "2:1:1", "--goal", "3"},
      {"--param", "2:1:1", "--opt-param", "2:1:0:1"},
      {"--param", "2:1:1", "--goal", "3", "--opt-param", "2:1:0:1", "--points", "5"},
      {"--param", "2:1:1", "--goal", "3", "--opt-param", "2:1:1:0"},
      {"--param", "2:1:1", "--method", "7"},
      {"--param", "2:1:1", "--step", "0"},
  };
  for (const auto& more : extra) {
    std::vector<std::string> args{"sweep", "lag.json", "--out", "refused"};
    args.insert(args.end(), more.begin(), more.end());
    expectUsageError(args, dir);
  }
  EXPECT_FALSE(fs::exists(dir / "refused/index.csv"));
}

}  // namespace
}  // namespace trox
