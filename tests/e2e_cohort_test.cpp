// The cohort's scale figures against R's psych, which nobody on this
// project wrote; skipped, with the reason, where it is not installed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "model_cohort.h"
#include "publisher/cohort.h"
#include "readers/readers.h"
#include "temp_dir.h"

namespace kav3 {
namespace {

// R's psych::alpha on the same scored answers gives the same alpha and
// item-rest correlations ("r.drop").
TEST(CohortE2ETest, EqualsPsychAlphaInR) {
  // Without R and psych there is nothing to compare with, so the test is skipped before any work
  // is done.
  if (!test::rWith("psych")) GTEST_SKIP() << "R with psych is not installed";
  const std::vector<AnswerSheet> sheets = test::modelCohort(150, 23);
  const Cohort c = test::cohortOf(sheets);
  test::TempDir dir("psych");
  const std::string base = dir.path().string();
  std::ostringstream script;
  script << "suppressMessages(library(psych))\n";
  for (std::size_t i = 0; i < c.scales.size(); ++i) {
    // Each scale gets its own CSV, numbered by its index in c.scales; the R script reads them back
    // under the same names.
    const auto m = test::scoreMatrix(sheets, c.scales[i]);
    std::ofstream csv(base + "/scale" + std::to_string(i) + ".csv");
    for (const auto& row : m) {
      for (std::size_t j = 0; j < row.size(); ++j) csv << (j ? "," : "") << row[j];
      csv << "\n";
    }
    // The CSV has no header row, so header = FALSE keeps the first row as data. For each scale R
    // prints one line: alpha first, then one r.drop per item. Twelve decimals leave room for the
    // 1e-9 tolerance below.
    script << "a <- alpha(read.csv('" << base << "/scale" << i
           << ".csv', header = FALSE), check.keys = FALSE, warnings = FALSE)\n"
           << "cat(sprintf('%.12f', c(a$total$raw_alpha, a$item.stats$r.drop)), '\\n')\n";
  }
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before Rscript reads it.
  std::ofstream(base + "/alpha.R") << script.str();
  const test::ToolResult psych = test::runToEnd(
      dir, {.args = {base + "/alpha.R"}, .separateErrors = true, .binary = test::installedProgram("Rscript")});
  ASSERT_EQ(psych.exitStatus, 0) << psych.out << psych.err;
  std::istringstream lines(psych.out);
  // R's output carries no scale names. The match rests on this loop and the script loop both
  // walking c.scales in order.
  for (const ScaleQuality& scale : c.scales) {
    SCOPED_TRACE(testing::Message() << "ray " << scale.id.ray << " variant " << scale.id.variant);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream values(line);
    double alpha = 0;
    values >> alpha;
    EXPECT_NEAR(*scale.alpha, alpha, 1e-9);
    for (const ItemRest& r : scale.itemRest) {
      double drop = 0;
      values >> drop;
      EXPECT_NEAR(*r.correlation, drop, 1e-9);
    }
  }
}

}  // namespace
}  // namespace kav3
