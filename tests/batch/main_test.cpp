#include <gtest/gtest.h>

#include <regex>

#include "run_batch.h"
#include "version.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

TEST(BatchMain, UsageErrorsExit2WithoutOutput) {
  // The model written below has two blocks, so --blocks 3 is just out of range. The malformed
  // lists cover an empty item in the middle, one at the end and a name in place of a number.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"run"},
      {"simulate"},
      {"simulate", "m.json", "extra"},
      {"simulate", "m.json", "--points", "1"},
      {"simulate", "m.json", "--points", "501"},
      {"simulate", "m.json", "--points", "many"},
      {"simulate", "m.json", "--method", "0"},
      {"simulate", "m.json", "--method", "5"},
      {"simulate", "m.json", "--format", "xml"},
      {"simulate", "m.json", "--blocks", "0"},
      {"simulate", "m.json", "--blocks", "3"},
      {"simulate", "m.json", "--blocks", "1,,2"},
      {"simulate", "m.json", "--blocks", "1,"},
      {"simulate", "m.json", "--blocks", "b1"},
      {"simulate", "m.json", "--colour"},
      {"convert", "m.json"},
      {"info"},
  };
  const auto dir = testDirectory();
  // A readable model with both blocks connected, so that the arguments alone can cause the
  // refusal.
  writeFileText(dir / "m.json",
                R"({"blocks":[{"type":13,"params":[1]},{"type":43,"input1":1,"params":[1]}]})");
  for (const auto& arguments : cases) expectUsageError(arguments, dir);
}

TEST(BatchMain, RepeatedOptionTakesOneValueEachTime) {
  // The model may follow a repeated option: it is not taken as one more value.
  const BatchResult result =
      runBatch({"freq", "--line", "M1=A*B", "--line", "M2=M1*A",
                (examplesDirectory() / "feedback.json").string(), "--show", "M2"},
               testDirectory());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // M1 is 2/(1+0.5s), and multiplying by A again gives 2/(1+0.5s)^2 = 2/(1+s+0.25s^2). A lost
  // first --line would leave M1 undefined and fail the run.
  EXPECT_EQ(linesOf(result.out), (std::vector<std::string>{"num: 2", "den: 1,1,0.25"}));
}

TEST(BatchMain, HelpListsCommands) {
  const BatchResult result = runBatch({"--help"}, testDirectory());
  EXPECT_EQ(result.exitCode, 0);
  for (const char* command : {"simulate", "freq", "optimise", "sweep", "convert", "info"}) {
    EXPECT_NE(result.out.find(command), std::string::npos) << command;
  }
}

TEST(BatchMain, VersionAndUsageAfterAnUnknownOption) {
  const auto dir = testDirectory();
  const BatchResult version = runBatch({"--version"}, dir);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("trox-batch ") + troxVersion + "\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"simulate", "m.json", "--bogus"}}) {
    const BatchResult unknown = runBatch(args, dir);
    EXPECT_EQ(unknown.exitCode, 2) << args.back();
    EXPECT_EQ(unknown.out, "") << args.back();
    EXPECT_NE(unknown.err.find("\nusage: trox-batch simulate MODEL"), std::string::npos)
        << unknown.err;
  }
}

TEST(BatchMain, ManualPageNamesEveryOptionOfEveryCommand) {
  const auto dir = testDirectory();
  const std::vector<uint8_t> page =
      readFileBytes(fs::path(TROX_SOURCE_DIR) / "docs/man/trox-batch.1");
  const std::string manual(page.begin(), page.end());
  ASSERT_FALSE(manual.empty());
  const std::regex optionName("--[a-z0-9-]+");
  for (const char* command : {"simulate", "freq", "optimise", "sweep", "convert", "info"}) {
    const BatchResult help = runBatch({command, "--help"}, dir);
    ASSERT_EQ(help.exitCode, 0) << command;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), optionName), end; it != end;
         ++it) {
      // In roff every hyphen of an option is written \-.
      std::string roff;
      for (char c : it->str()) roff += c == '-' ? std::string("\\-") : std::string(1, c);
      EXPECT_NE(manual.find(roff), std::string::npos) << command << " " << it->str();
    }
  }
}

}  // namespace
}  // namespace trox
