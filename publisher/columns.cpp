/*
 * Builds the list of columns of the scores table and reads one result into a row of cells. Each
 * column is added together with a small function that reads its cell, so the descriptions and the
 * readers stay in step by index. The list is built once per edition, on first use, and then
 * shared: scoresTableColumns hands out the descriptions, while RowCells runs the readers in the
 * same order. The order in which defineColumns adds columns is the order of the table, so moving a
 * call there moves columns in the output.
 */
#include "publisher/columns.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "common/format.h"
#include "content/content.h"
#include "report/literals.h"
#include "report/ray_guess.h"

namespace kav3 {
namespace {

constexpr Text kFileLabel = "Tệp đầu vào, như ghi trên dòng lệnh"_vi;
// The number and order of the %s and %d slots must match the arguments at the fill calls; numbers
// arrive there already turned into text.
constexpr Text kAnsweredLabel = "Số nhận định đã trả lời, %s"_vi;
constexpr Text kCompleteLabel = "Mọi câu hỏi đã được trả lời"_vi;
constexpr Text kScoreLabel = "điểm"_vi;
constexpr Text kMaximumLabel = "tối đa"_vi;
constexpr Text kPercentLabel = "phần trăm"_vi;
constexpr Text kRayLabel = "Cung %d"_vi;
constexpr Text kTypeLabel = "Cung %d kiểu %s"_vi;
constexpr Text kAspirationRankLabel = "Đạo tâm ở hạng %d, %s"_vi;
constexpr Text kTraitRankLabel = "Đặc tính ở hạng %d, %s"_vi;
constexpr Text kRankedItemLabel = "Cung %d: %s"_vi;
constexpr Text kMessageLabel = "Số thứ tự của thư trong hộp thư mbox (0: không phải mbox)"_vi;
constexpr Text kMailDateLabel = "Tiêu đề Date của thư"_vi;
constexpr Text kMessageIdLabel = "Tiêu đề Message-ID của thư"_vi;
constexpr Text kStatementLabel = "%s (%s)"_vi;
constexpr Text kSenderLabel = "Địa chỉ người gửi thư (From)"_vi;
constexpr Text kIsoDateLabel = "Ngày gửi thư theo giờ UTC (ISO 8601)"_vi;
constexpr Text kReportLabel = "Tên cặp tệp báo cáo của kết quả (không có phần mở rộng)"_vi;
constexpr Text kDuplicateLabel = "Báo cáo của kết quả trước đó có cùng câu trả lời hoặc cùng Message-ID"_vi;
constexpr Text kTopRayLabel = "Cung có phần trăm cao nhất, %s"_vi;
constexpr Text kGuessRayLabel = "%s: cung được nêu"_vi;
constexpr Text kShortenedLabel = "Thân thư đầy dung lượng, nên các câu trả lời dài nhất đã được rút ngắn"_vi;

// The charts as columns: the Compared charts repeat the past and present
// rows, which the past_ and present_ columns already hold.
constexpr std::array<ChartView, 4> kColumnViews = {ChartView::Present, ChartView::Past, ChartView::Combined,
                                                   ChartView::Difference};
// Indexed by the numeric value of ChartView, so the order must follow the enum. "compared" is
// never part of a column name here, but its entry keeps "difference" at the right index.
constexpr std::array<std::string_view, 5> kViewNames = {"present", "past", "combined", "compared", "difference"};
constexpr std::array<Text, 5> kViewTitles = {kPresentTitle, kPastTitle, kCombinedTitle, kComparedTitle,
                                             kDifferenceTitle};
// Indexed by the numeric value of ChartFamily, in the order of the enum.
constexpr std::array<Text, kChartFamilyCount> kFamilyTitles = {kGeneralTitle, kTypesTitle, kLinesTitle};

std::string decimal(long long n) { return std::to_string(n); }

// The name of a chart row as its columns begin: "ray3", "type3b", "line_hard".
std::string rowName(ChartFamily family, int ray, int variant) {
  // `variant` matters only for the types. For the lines `ray` is the number of the line, 1 for
  // hard and otherwise soft, and not one of the seven rays.
  switch (family) {
    case ChartFamily::General:
      return "ray" + decimal(ray);
    case ChartFamily::Types:
      return "type" + decimal(ray) + (variant == 0 ? "a" : "b");
    case ChartFamily::Lines:
      return ray == 1 ? "line_hard" : "line_soft";
  }
  return {};
}

// The readable counterpart of rowName, with the same reading of `ray` and `variant`; a case
// changed in one needs the same change in the other.
std::string rowLabel(ChartFamily family, int ray, int variant, Edition e) {
  switch (family) {
    case ChartFamily::General:
      return fill(kRayLabel(e), {decimal(ray)});
    case ChartFamily::Types:
      return fill(kTypeLabel(e), {decimal(ray), variant == 0 ? "A" : "B"});
    case ChartFamily::Lines: {
      // The line's title may end in spaces, which would show up inside the label it is put into.
      std::string line = (ray == 1 ? kHardLine : kSoftLine)(e);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      return fill(kLineLabel(e), {line});
    }
  }
  return {};
}

std::string_view timeName(Time t) { return t == Time::Present ? "present" : "past"; }
std::string timeTitle(Time t, Edition e) { return (t == Time::Present ? kPresentTitle : kPastTitle)(e); }

// The cell only points at the text, so the text must outlive the cell: pass a part of the row or
// the column's room, never a temporary string.
Cell textCell(std::string_view text) { return {.kind = Cell::Kind::Text, .text = text}; }
Cell integerCell(long long value) { return {.kind = Cell::Kind::Integer, .integer = value}; }
Cell booleanCell(bool value) { return {.kind = Cell::Kind::Boolean, .boolean = value}; }
Cell missingCell() { return {}; }
// A figure with no maximum has no percentage.
Cell percentCell(const ChartRow& row, std::string& room) {
  // Tested before the percentage is read, so that a row without a maximum shows as missing and not
  // as 0 %.
  if (row.maximum == 0) return missingCell();
  const float percent = row.percent;
  room.clear();
  appendPercentText(room, percent);
  // The view of `room` is taken after the text is complete, since appending may move the string's
  // buffer. The cell carries both the printed text and the number that goes with it.
  return {.kind = Cell::Kind::Number, .text = room, .number = percentValue(percent)};
}

// The reader of a text of the row's source, as it stands.
CellReader sourceText(std::string_view RowSource::*field) {
  return [field](const ResultRow& r, std::string&) { return textCell(r.source.*field); };
}

// Collects the columns and their readers in one pass over the list.
struct Columns {
  Edition edition;
  std::vector<Column> columns;
  std::vector<CellReader> readers;

  // The one place where both vectors grow, which keeps readers[i] the reader of columns[i]. The
  // statement key starts out empty; addStatements sets it afterwards.
  void add(std::string name, ColumnType type, std::string label, CellReader read, std::vector<ValueLabel> values = {}) {
    columns.push_back({std::move(name), type, std::move(label), std::move(values), std::nullopt});
    readers.push_back(std::move(read));
  }
};

std::vector<ValueLabel> itemLabels(std::span<const RankedItem> items, Edition e) {
  std::vector<ValueLabel> labels;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Values count from 1 like the item numbers in the rank cells. 0 gets no label, as it means
    // that the rank was left open and is shown as missing.
    labels.push_back({static_cast<int>(i + 1), fill(kRankedItemLabel(e), {decimal(items[i].ray), items[i].text(e)})});
  }
  return labels;
}

// Gives each chart row three neighbouring columns: points, maximum and percentage. General ray 3
// in the present chart, for example, becomes "ray3_present_value", "ray3_present_max" and
// "ray3_present_pct".
void addFigures(Columns& c) {
  const Edition e = c.edition;
  for (ChartFamily family : kChartFamilies) {
    for (ChartView view : kColumnViews) {
      forEachChartRow(family, view, [&](const ChartRowId& id) {
        const std::string prefix =
            rowName(family, id.ray, id.variant) + "_" + std::string(kViewNames[static_cast<int>(view)]) + "_";
        const std::string label = kFamilyTitles[static_cast<int>(family)](e) + " " +
                                  kViewTitles[static_cast<int>(view)](e) + ", " +
                                  rowLabel(family, id.ray, id.variant, e) + ": ";
        // The readers take `id` by value because they stay in the list long after this callback's
        // argument is gone.
        c.add(prefix + "value", ColumnType::Integer, label + kScoreLabel(e),
              [id](const ResultRow& r, std::string&) { return integerCell(r.figures.row(id).value); });
        c.add(prefix + "max", ColumnType::Integer, label + kMaximumLabel(e),
              [id](const ResultRow& r, std::string&) { return integerCell(r.figures.row(id).maximum); });
        c.add(prefix + "pct", ColumnType::Number, label + kPercentLabel(e),
              [id](const ResultRow& r, std::string& room) { return percentCell(r.figures.row(id), room); });
      });
    }
  }
}

// Adds two columns for each rank, present then past, such as "aspiration_rank1_present". The cell
// holds the number of the item placed at that rank, not the rank given to an item. N comes from
// the array that `ranks` points to, so the number of columns follows the type of the Figures
// member.
template <std::size_t N>
void addRanks(Columns& c, std::string_view itemName, const Text& label, std::array<AnswerPair, N> Figures::*ranks,
              std::span<const RankedItem> items) {
  const Edition e = c.edition;
  const std::vector<ValueLabel> values = itemLabels(items, e);
  for (std::size_t rank = 0; rank < N; ++rank) {
    const std::string number = std::to_string(rank + 1);
    for (Time t : {Time::Present, Time::Past}) {
      c.add(
          std::string(itemName) + "_rank" + number + "_" + std::string(timeName(t)), ColumnType::Integer,
          fill(label(e), {number, timeTitle(t, e)}),
          [ranks, rank, t](const ResultRow& r, std::string&) {
            const int item = (r.figures.*ranks)[rank].at(t);
            return item == 0 ? missingCell() : integerCell(item);
          },
          values);
    }
  }
}

// How statement `k` (0-based) counts: the chart families its score adds
// to, as scoreSheet adds them.
StatementKey keyOf(int k) {
  const StatementInfo& info = statements[static_cast<std::size_t>(k)];
  StatementKey key;
  key.statement = k + 1;
  key.ray = info.ray;
  const bool general = (info.typeFlags & kFlagGeneral) != 0;
  const std::string_view type = typeLetter(info);
  // A statement can count for the ray, for one type, or for both: "general", "A" or "general+A".
  key.kind = general ? "general" : "";
  if (!type.empty()) key.kind += std::string(general ? "+" : "") + (type == "a" ? "A" : "B");
  key.scored = info.skipped == 0;
  key.reversed = info.reversed != 0;
  // A skipped statement keeps its kind but lists no charts, since its answer adds to none. A
  // scored general statement of ray 3 that is also type A gives "ray3 type3a line_hard"; odd rays
  // go to the hard line, even ones to the soft. The names are those rowName gives, so they lead to
  // the chart columns.
  if (key.scored) {
    if (general) key.charts = "ray" + decimal(info.ray) + " ";
    if (!type.empty()) key.charts += "type" + decimal(info.ray) + std::string(type) + " ";
    key.charts += info.ray % 2 == 1 ? "line_hard" : "line_soft";
  }
  return key;
}

void addStatements(Columns& c) {
  const Edition e = c.edition;
  std::vector<ValueLabel> scale;
  // Only the answers 1 to kScaleMax are labelled; an unanswered 0 becomes a missing cell below.
  for (int v = 1; v <= kScaleMax; ++v) scale.push_back({v, scaleLabels[static_cast<std::size_t>(v)](e)});
  for (int k = 0; k < kStatementCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    std::string number = decimal(k + 1);
    // Pads to three digits so that names sort in statement order: "7" becomes "007". The
    // subtraction is unsigned, so a number of more than three digits would wrap.
    number.insert(0, 3 - number.size(), '0');
    for (Time t : {Time::Present, Time::Past}) {
      c.add(
          "s" + number + "_" + std::string(timeName(t)), ColumnType::Integer,
          fill(kStatementLabel(e), {statements[index].text(e), timeTitle(t, e)}),
          [index, t](const ResultRow& r, std::string&) {
            const int answer = r.sheet.statementAnswers[index].at(t);
            return answer == 0 ? missingCell() : integerCell(answer);
          },
          scale);
      // Must directly follow the add, as it writes to the column added last. Both times of a
      // statement get the same key.
      c.columns.back().key = keyOf(k);
    }
  }
}

// The ray of the highest percentage in the General chart of `t`, as the
// table prints it; the lowest ray among equals; none without a maximum.
Cell topRay(const Figures& figures, Time t) {
  const ChartView view = t == Time::Present ? ChartView::Present : ChartView::Past;
  int top = 0;
  double best = 0;
  for (int ray = 1; ray <= 7; ++ray) {
    const ChartRow& row = figures.row(ChartFamily::General, view, ray, 0, t);
    if (row.maximum == 0) continue;
    // Compares the value as printed, so two rays that look equal in the table count as equal even
    // when their floats differ slightly.
    const double value = percentValue(row.percent);
    // The test for top == 0 lets the first ray with a maximum in even at 0 %, which would not
    // exceed the starting value of `best`. After that only a strictly higher value wins: with rays
    // 2 and 5 both at 50, the result stays 2.
    if (top == 0 || value > best) {
      top = ray;
      best = value;
    }
  }
  return top == 0 ? missingCell() : integerCell(top);
}

std::vector<ValueLabel> rayLabels(Edition e) {
  std::vector<ValueLabel> labels;
  for (int ray = 1; ray <= 7; ++ray) labels.push_back({ray, fill(kRayLabel(e), {decimal(ray)})});
  return labels;
}

// Adds the last block of the table: where the result came from, then figures derived from it. A
// source text that is absent gives an empty text cell, whereas an absent ray gives a missing one.
void addProvenanceAndGuesses(Columns& c) {
  const Edition e = c.edition;
  c.add("sender", ColumnType::Text, kSenderLabel(e), sourceText(&RowSource::sender));
  c.add("mail_date_iso", ColumnType::Text, kIsoDateLabel(e), sourceText(&RowSource::dateIso));
  c.add("report", ColumnType::Text, kReportLabel(e), sourceText(&RowSource::report));
  c.add("duplicate_of", ColumnType::Text, kDuplicateLabel(e), sourceText(&RowSource::duplicateOf));
  for (Time t : {Time::Present, Time::Past}) {
    c.add(
        "top_ray_" + std::string(timeName(t)), ColumnType::Integer, fill(kTopRayLabel(e), {timeTitle(t, e)}),
        [t](const ResultRow& r, std::string&) { return topRay(r.figures, t); }, rayLabels(e));
  }
  for (int intro : kRayGuessIntros) {
    const auto index = static_cast<std::size_t>(intro);
    c.add(
        introColumn(intro) + "_ray", ColumnType::Integer, fill(kGuessRayLabel(e), {introLabels[index](e)}),
        [index](const ResultRow& r, std::string&) {
          // The ray is parsed from the free text on each read. An answer without a usable guess
          // gives a missing cell, and its wording can still be read in the plain intro column.
          const std::optional<int> ray = guessedRay(r.sheet.introAnswers[index]);
          return ray ? integerCell(*ray) : missingCell();
        },
        rayLabels(e));
  }
}

Columns defineColumns(Edition e) {
  Columns c{e, {}, {}};
  // File, name and completeness come first, so that a row can be recognised before the long run of
  // figures.
  c.add("file", ColumnType::Text, kFileLabel(e), sourceText(&RowSource::file));
  c.add("name", ColumnType::Text, introLabels[0](e),
        [](const ResultRow& r, std::string&) { return textCell(r.sheet.introAnswers[0]); });
  for (Time t : {Time::Present, Time::Past}) {
    c.add("answered_" + std::string(timeName(t)), ColumnType::Integer, fill(kAnsweredLabel(e), {timeTitle(t, e)}),
          [t](const ResultRow& r, std::string&) { return integerCell(r.figures.answered[static_cast<int>(t)]); });
  }
  c.add("complete", ColumnType::Boolean, kCompleteLabel(e),
        [](const ResultRow& r, std::string&) { return booleanCell(r.figures.complete); });
  addFigures(c);
  addRanks(c, "aspiration", kAspirationRankLabel, &Figures::aspirationRanks, aspirations);
  addRanks(c, "trait", kTraitRankLabel, &Figures::traitRanks, traits);
  // Added later than the figures, so that every older column keeps its place.
  c.add("message", ColumnType::Integer, kMessageLabel(e),
        [](const ResultRow& r, std::string&) { return integerCell(r.source.message); });
  c.add("mail_date", ColumnType::Text, kMailDateLabel(e), sourceText(&RowSource::date));
  c.add("mail_message_id", ColumnType::Text, kMessageIdLabel(e), sourceText(&RowSource::messageId));
  c.add("body_shortened", ColumnType::Boolean, kShortenedLabel(e),
        [](const ResultRow& r, std::string&) { return booleanCell(r.source.bodyShortened); });
  // Starts at 0, so the answer already shown as "name" appears again under the name made from its
  // own label.
  for (int i = 0; i < kIntroCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    c.add(introColumn(i), ColumnType::Text, introLabels[index](e),
          [index](const ResultRow& r, std::string&) { return textCell(r.sheet.introAnswers[index]); });
  }
  addStatements(c);
  addProvenanceAndGuesses(c);
  return c;
}

// Both lists are built on the first call, whichever edition is asked for, and live until the
// program ends, so references to them and to their readers stay valid. Initialisation of function
// statics is thread-safe.
const Columns& columnsIn(Edition edition) {
  static const Columns ascii = defineColumns(Edition::Ascii);
  static const Columns diacritics = defineColumns(Edition::Diacritics);
  return edition == Edition::Diacritics ? diacritics : ascii;
}

}  // namespace

// Works from the ASCII label whatever the edition, so column names do not change with the language
// form of the labels; rewording a label, however, renames its column.
std::string introColumn(int index) {
  std::string name;
  for (char c : introLabels[static_cast<std::size_t>(index)].ascii()) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      name += c;
    } else if (c >= 'A' && c <= 'Z') {
      name += static_cast<char>(c - 'A' + 'a');
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

const std::vector<Column>& scoresTableColumns(Edition edition) { return columnsIn(edition).columns; }

// cells_ takes its size from rooms_, which works because rooms_ is declared first in the class and
// so is initialised first.
RowCells::RowCells() : rooms_(columnsIn(Edition::Ascii).readers.size()), cells_(rooms_.size()) {}

// No reader captures an edition; they hold only row ids, indices, times and member pointers, and a
// new reader must keep to that for this choice of list to remain right.
const std::vector<Cell>& RowCells::read(const ResultRow& row) {
  // The readers are the same in both editions.
  const std::span<const CellReader> readers = columnsIn(Edition::Ascii).readers;
  const std::span<Cell> cells = cells_;
  const std::span<std::string> rooms = rooms_;
  // Each column writes into its own room. With a shared one, the next percentage would overwrite
  // the text that an earlier cell of the same row still points to.
  for (std::size_t i = 0; i < readers.size(); ++i) cells[i] = readers[i](row, rooms[i]);
  return cells_;
}

}  // namespace kav3
