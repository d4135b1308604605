// The publisher's overview of one `kav3-results report` run: index.htm
// beside the reports (publisher/report_names.h keeps the name free), with the run's counts, one row per result linking
// to its report, the cohort's figures and the scales' quality. One offline page (no script, nothing fetched), readable
// on a phone, a desktop and paper. The figures come from publisher/cohort.h; this only lays them out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/text.h"
#include "content/sheet.h"
#include "publisher/cohort.h"
#include "report/ray_guess.h"

namespace kav3 {

// One result of the run.
struct OverviewEntry {
  std::string name;         // the person's name as answered
  std::string input;        // the input's path as given
  int message = 0;          // its number in an mbox, from 1; 0 for any other input
  std::string sender;       // the mail's From address; empty for a save file
  std::string date;         // the mail's date in UTC, "2026-12-15T03:00:00Z"; empty when unknown
  std::string report;       // base name of its report pair (NAME.htm, NAME.txt); empty: none of its own
  std::string duplicateOf;  // the report of the earlier result it repeats; empty when it is none
  bool complete = false;
  Position firstGap;     // where an incomplete result stops
  int answered = 0;      // statement answers given, present and past, of 282
  int strongestRay = 0;  // the strongest present ray; 0 when none
  float strongestPercent = 0;
  std::array<int, kRayGuessIntros.size()> guesses{};  // the guessed rays; 0 where none is named
};

// Fills the fields an entry takes from the answers.
void describeResult(OverviewEntry& entry, const AnswerSheet& sheet, const Figures& figures);

// An input, or a message in it, that gave no result.
struct OverviewRefusal {
  std::string input;
  int message = 0;
  std::string reason;
  std::string sender;  // empty when not known
  std::string date;    // as OverviewEntry::date
};

struct OverviewRun {
  int inputs = 0;  // inputs read
  std::vector<OverviewEntry> entries;
  std::vector<OverviewRefusal> refusals;
  Cohort cohort;  // over the entries that are no duplicate
};

// The page, whole.
std::string overviewPage(const OverviewRun& run, Edition edition);

}  // namespace kav3
