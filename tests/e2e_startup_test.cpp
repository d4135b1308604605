// End-to-end tests of what a user meets first: the banner's advice, the
// command-line options, what a restart keeps and the clean-up at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "run_binary.h"

namespace kav3 {
namespace {

using test::makeTempDir;
using test::runKav3;

TEST(StartupTest, TheBannersAdviceForGoingBackWorks) {
  const auto dir = makeTempDir("banner");
  // The command exactly as the banner spells it, wherever it wraps the line.
  std::string banner = runKav3(dir, "").output;
  std::replace(banner.begin(), banner.end(), '\n', ' ');
  std::smatch advice;
  ASSERT_TRUE(std::regex_search(banner, advice, std::regex("go \"([^\"]*)\" de quay tro lai"))) << banner;

  const auto run = runKav3(dir, "Nguyen Van A\n" + advice[1].str() + "\n");
  EXPECT_NE(run.output.find("LUU Y: Dang sao luu mot cau hoi.\n\nCau hoi khoi dau #1/27:\n"
                            "LUU Y: Ban da tra loi cau hoi nay truoc day. Ban da noi: Nguyen Van A\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("Cau hoi khoi dau #3/27"), std::string::npos) << "the advice was taken as an answer";
}

}  // namespace
}  // namespace kav3
