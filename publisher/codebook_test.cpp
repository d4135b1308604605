#include "publisher/codebook.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interview/commands.h"
#include "publisher/columns.h"
#include "publisher/scores.h"

namespace kav3 {
namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A researcher's rescoring from the codebook alone: the score of an answer
// a is 7 - a (a - 1 where reversed), summed over the answers whose charts
// name the family; the maximum is 6 for each statement of the family whose
// past answer is given. It must give every family's value and maximum, for
// the present and the past, on sheets answered in full and in part.
TEST(CodebookTest, ItsKeysRescoreEveryFigureFamily) {
  const std::vector<Column>& columns = scoresTableColumns(Edition::Ascii);
  std::vector<std::string> families;
  for (int ray = 1; ray <= 7; ++ray) {
    families.push_back("ray" + std::to_string(ray));
    families.push_back("type" + std::to_string(ray) + "a");
    families.push_back("type" + std::to_string(ray) + "b");
  }
  families.insert(families.end(), {"line_hard", "line_soft"});
  RowCells cells;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    AnswerSheet sheet;
    RandomGenerator rng(seed);
    randomFill(sheet, rng, Edition::Ascii);
    // Some answers left open, more of them in the past.
    for (std::size_t k = seed % 5; k < sheet.statementAnswers.size(); k += 3 + seed % 4) {
      sheet.statementAnswers[k].past = 0;
      if (k % 2 == 0) sheet.statementAnswers[k].present = 0;
    }
    const RowSource source{};
    const Figures figures = computeFigures(sheet);
    const std::vector<Cell>& row = cells.read({source, sheet, figures});
    std::map<std::string, Cell> byName;
    for (std::size_t i = 0; i < columns.size(); ++i) byName[columns[i].name] = row[i];
    std::map<std::string, long long> value;
    std::map<std::string, long long> maximum;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!columns[i].key || row[i].kind == Cell::Kind::Missing) continue;
      const StatementKey& key = *columns[i].key;
      const bool past = columns[i].name.ends_with("_past");
      const long long a = row[i].integer;
      for (const std::string& family : words(key.charts)) {
        value[family + (past ? "_past" : "_present")] += key.reversed ? a - 1 : 7 - a;
        if (past) maximum[family] += 6;
      }
    }
    for (const std::string& family : families) {
      for (const std::string time : {"_present", "_past"}) {
        EXPECT_EQ(byName.at(family + time + "_value").integer, value[family + time]) << family << time << " " << seed;
        EXPECT_EQ(byName.at(family + time + "_max").integer, maximum[family]) << family << time << " " << seed;
      }
    }
  }
}

TEST(CodebookTest, OneRowPerColumnOfTheTable) {
  std::ostringstream out;
  const auto printer = makeCodebookPrinter(makeScoresPrinter(ScoresFormat::Csv, out, Edition::Ascii));
  printer->begin(scoresTableColumns(Edition::Ascii));
  std::string error;
  ASSERT_TRUE(printer->end(error));
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "column,type,label,statement,ray,kind,scored,reversed,charts,values,stata_name\r");
  std::vector<std::string> names;
  std::map<std::string, std::string> rows;
  while (std::getline(lines, line)) {
    names.push_back(line.substr(0, line.find(',')));
    rows[names.back()] = line;
  }
  EXPECT_EQ(names, scoresColumns());
  EXPECT_EQ(rows.at("complete"), "complete,boolean,Moi cau hoi da duoc tra loi,,,,,,,,complete\r");
  EXPECT_EQ(rows.at("ray1_past_pct"),
            "ray1_past_pct,number,\"CUNG TRUOC KIA, Cung 1: phan tram\",,,,,,,,ray1_past_pct\r");
  // A name longer than Stata holds, with its Stata name.
  const std::string& longName = rows.at("cac_nhan_to_dan_ban_den_viec_tim_hieu_huyen_bi_hoc");
  EXPECT_EQ(longName.substr(longName.rfind(',')), ",cac_nhan_to_dan_ban_den_viec_tim\r");
  EXPECT_EQ(rows.at("s001_past").substr(rows.at("s001_past").find(" (TRUOC KIA),")),
            " (TRUOC KIA),1,3,A,TRUE,FALSE,type3a line_hard,1=Hoan Toan Dung;2=Thuong La Dung;3=Dung Nhieu Hon Sai;"
            "4=O Giua - Vua Dung Vua Sai;5=Sai Nhieu Hon Dung;6=Thuong La Sai;7=Hoan Toan Sai,s001_past\r");
  // A value list stays readable: no label holds its separators.
  for (const Column& c : scoresTableColumns(Edition::Diacritics)) {
    for (const ValueLabel& v : c.values) EXPECT_EQ(v.label.find_first_of(";="), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace kav3
