/*
 * Rows are gathered in memory and turned into a SAV or DTA stream through ReadStat only when the
 * table ends. begin() fixes the names, row() appends values to flat buffers while tracking each
 * text column's widest value and whether each integer column fits 32 bits, and end() picks the
 * variable types from those findings and replays the buffers in the same order. The buffers carry
 * no row or column marks, so the loops that fill and read them must visit cells alike. Without
 * ReadStat, the same two public functions report the format as unavailable and return null.
 */
#include "publisher/table_sav.h"

#ifdef KAV3_HAVE_READSTAT

#include <readstat.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "common/utf8.h"

namespace kav3 {
namespace {

// What the formats hold, in bytes (Stata: in characters for labels).
struct Limits {
  std::size_t name = 0;
  std::size_t variableLabelChars = 0;
  std::size_t variableLabelBytes = 0;
  std::size_t valueLabelBytes = 0;
  std::size_t stringBytes = 0;  // the widest fixed string; Stata keeps longer ones as strL
  // The integers a 32-bit variable holds (Stata's largest values are its
  // missing codes); a column with others is written as doubles.
  long long intMin = 0;
  long long intMax = 0;
};
// For SAV the 255 bytes bind before the 255 characters do. For DTA 320 bytes is 80 characters of
// four bytes, so there the character count binds. An integer column holding 2147483630 stays
// 32-bit in SAV but becomes doubles in DTA.
constexpr Limits kSavLimits = {64, 255, 255, 120, 32767, -2147483647 - 1, 2147483647};
constexpr Limits kDtaLimits = {32, 80, 320, 32000, 2045, -2147483647, 2147483620};

// The start of `text` of at most `chars` characters and `bytes` bytes, cut
// between characters.
std::string cutLabel(std::string_view text, std::size_t chars, std::size_t bytes) {
  // Steps over whole characters first, then applies the byte limit to what is left: "chú" with 3
  // characters allowed ends at byte 4, since "ú" takes two.
  std::size_t at = 0;
  for (std::size_t n = 0; n < chars && at < text.size(); ++n) at += utf8::decode(text.substr(at)).length;
  return std::string(utf8::cut(text.substr(0, at), bytes));
}

// ReadStat calls this for each piece of output; `context` must be the std::ostream pointer given
// to the begin_writing call. Returning -1 makes ReadStat stop with a write error.
ssize_t writeBytes(const void* data, size_t size, void* context) {
  auto& out = *static_cast<std::ostream*>(context);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return out ? static_cast<ssize_t>(size) : -1;
}

struct WriterDeleter {
  void operator()(readstat_writer_t* w) const { readstat_writer_free(w); }
};

class StatsPrinter : public TablePrinter {
 public:
  StatsPrinter(StatsFormat format, std::ostream& out)
      : format_(format), limits_(format == StatsFormat::Sav ? kSavLimits : kDtaLimits), out_(out) {}

  void begin(const std::vector<Column>& columns) override {
    columns_ = columns;
    names_ = shortenedNames(columns, limits_.name);
    // Starting at 1 keeps a text column with no rows, or only empty texts, from having width 0.
    widths_.assign(columns.size(), 1);
    integral_.assign(columns.size(), true);
  }

  // Numbers go into one array (NaN for missing) and texts into one string,
  // so that a row costs no allocation of its own.
  void row(const std::vector<Cell>& cells) override {
    ++rows_;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      // A short row is filled up with missing cells and surplus cells are ignored, so each row
      // adds exactly one entry per column.
      const Cell& cell = i < cells.size() ? cells[i] : Cell{};
      if (columns_[i].type == ColumnType::Text) {
        // A cell of another kind in a text column is stored as an empty text; it still needs its
        // entry in textEnds_, or later indexes would shift.
        const std::string_view text = cell.kind == Cell::Kind::Text ? cell.text : std::string_view();
        texts_.append(text);
        textEnds_.push_back(texts_.size());
        widths_[i] = std::max(widths_[i], text.size());
        continue;
      }
      double value = std::numeric_limits<double>::quiet_NaN();
      switch (cell.kind) {
        case Cell::Kind::Integer:
          value = static_cast<double>(cell.integer);
          // One value out of range turns the whole column into doubles, because a variable has one
          // type for all its rows.
          if (cell.integer < limits_.intMin || cell.integer > limits_.intMax) integral_[i] = false;
          break;
        case Cell::Kind::Number:
          value = cell.number;
          break;
        case Cell::Kind::Boolean:
          value = cell.boolean ? 1 : 0;
          break;
        case Cell::Kind::Missing:
        // A text in a numeric column stays NaN and is written as missing.
        case Cell::Kind::Text:
          break;
      }
      numbers_.push_back(value);
    }
  }

  bool end(std::string& error) override {
    std::unique_ptr<readstat_writer_t, WriterDeleter> writer(readstat_writer_init());
    readstat_writer_t* w = writer.get();
    readstat_set_data_writer(w, writeBytes);
    if (format_ == StatsFormat::Sav) {
      readstat_writer_set_compression(w, READSTAT_COMPRESS_ROWS);
    } else {
      readstat_writer_set_file_format_version(w, 118);
    }
    const std::vector<readstat_variable_t*> variables = addVariables(w, error);
    // The error string is the sign of failure, as an empty vector also means a table without
    // columns; `error` must therefore come in empty. Returning before the begin_writing call
    // leaves the output untouched.
    if (!error.empty()) return false;

    // Stata's long strings are kept apart from the rows; ReadStat needs
    // them all before the first row.
    std::vector<readstat_string_ref_t*> refs;
    std::size_t text = 0;
    for (long r = 0; r < rows_; ++r) {
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].type != ColumnType::Text) continue;
        if (readstat_variable_get_type(variables[i]) == READSTAT_TYPE_STRING_REF) {
          refs.push_back(readstat_add_string_ref(w, textAt(text).c_str()));
        }
        // Counts every text cell, not just the long strings, because textAt() indexes all of them.
        ++text;
      }
    }
    readstat_error_t status = format_ == StatsFormat::Sav ? readstat_begin_writing_sav(w, &out_, rows_)
                                                          : readstat_begin_writing_dta(w, &out_, rows_);
    // Three cursors replay the buffers: `number` over numeric cells, `text` over text cells, and
    // `ref` over the long strings in the order they were added above.
    std::size_t number = 0;
    std::size_t ref = 0;
    text = 0;
    for (long r = 0; r < rows_ && status == READSTAT_OK; ++r) {
      status = readstat_begin_row(w);
      for (std::size_t i = 0; i < columns_.size() && status == READSTAT_OK; ++i) {
        readstat_variable_t* v = variables[i];
        if (columns_[i].type == ColumnType::Text) {
          if (readstat_variable_get_type(v) == READSTAT_TYPE_STRING_REF) {
            status = readstat_insert_string_ref(w, v, refs[ref++]);
          } else {
            status = readstat_insert_string_value(w, v, textAt(text).c_str());
          }
          ++text;
          continue;
        }
        const double value = numbers_[number++];
        // NaN has to be caught before the integer casts below, where converting it would be
        // undefined.
        if (std::isnan(value)) {
          status = readstat_insert_missing_value(w, v);
        } else if (readstat_variable_get_type(v) == READSTAT_TYPE_DOUBLE) {
          status = readstat_insert_double_value(w, v, value);
        } else if (readstat_variable_get_type(v) == READSTAT_TYPE_INT8) {
          status = readstat_insert_int8_value(w, v, static_cast<std::int8_t>(value));
        } else {
          status = readstat_insert_int32_value(w, v, static_cast<std::int32_t>(value));
        }
      }
      if (status == READSTAT_OK) status = readstat_end_row(w);
    }
    if (status == READSTAT_OK) status = readstat_end_writing(w);
    // Flushing before the check brings out a failure that the stream's buffer was still hiding
    // when ReadStat reported success.
    out_.flush();
    if (status != READSTAT_OK || !out_) {
      error = std::string("ReadStat: ") + (status != READSTAT_OK ? readstat_error_message(status) : "write failed");
      return false;
    }
    return true;
  }

 private:
  // Declares one variable per column, in column order, so end() can index the result by column. On
  // a refused text it sets `error` and returns nothing.
  std::vector<readstat_variable_t*> addVariables(readstat_writer_t* w, std::string& error) {
    std::vector<readstat_variable_t*> variables;
    // Columns with the same value labels share one set.
    std::map<std::vector<std::pair<int, std::string>>, readstat_label_set_t*> sets;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const Column& column = columns_[i];
      readstat_type_t type = READSTAT_TYPE_DOUBLE;
      std::size_t width = 0;
      switch (column.type) {
        case ColumnType::Text:
          width = widths_[i];
          type = READSTAT_TYPE_STRING;
          // A text of 40000 bytes fails the SAV file but makes the DTA column a string reference;
          // then every text in that column, short ones too, goes through a reference.
          if (width > limits_.stringBytes) {
            if (format_ == StatsFormat::Sav) {
              error = "ReadStat: " + names_[i] + " holds a text longer than " + std::to_string(limits_.stringBytes) +
                      " bytes";
              return {};
            }
            type = READSTAT_TYPE_STRING_REF;
            width = 0;
          }
          break;
        case ColumnType::Integer:
          type = integral_[i] ? READSTAT_TYPE_INT32 : READSTAT_TYPE_DOUBLE;
          break;
        case ColumnType::Boolean:
          type = READSTAT_TYPE_INT8;
          break;
        case ColumnType::Number:
          break;
      }
      readstat_variable_t* v = readstat_add_variable(w, names_[i].c_str(), type, width);
      const std::string label = cutLabel(column.label, limits_.variableLabelChars, limits_.variableLabelBytes);
      readstat_variable_set_label(v, label.c_str());
      readstat_variable_set_measure(v, measureOf(column));

      std::vector<std::pair<int, std::string>> values;
      for (const ValueLabel& l : column.values) {
        // A character takes at least one byte, so passing the byte limit as the character limit
        // too leaves only the bytes to bind.
        values.emplace_back(l.value, cutLabel(l.label, limits_.valueLabelBytes, limits_.valueLabelBytes));
      }
      if (values.empty() && column.type == ColumnType::Boolean) values = {{0, "FALSE"}, {1, "TRUE"}};
      if (!values.empty() && column.type != ColumnType::Text) {
        // The key is the list of labels after cutting. The size is read after the insertion, so
        // the sets are named labels1, labels2 and so on.
        auto [it, added] = sets.try_emplace(values, nullptr);
        if (added) {
          const std::string name = "labels" + std::to_string(sets.size());
          it->second = readstat_add_label_set(w, READSTAT_TYPE_INT32, name.c_str());
          for (const auto& [value, text] : values) readstat_label_int32_value(it->second, value, text.c_str());
        }
        readstat_variable_set_label_set(v, it->second);
      }
      variables.push_back(v);
    }
    return variables;
  }

  // The text of the `index`th text cell, in the order of the rows.
  std::string textAt(std::size_t index) const {
    // Each text begins where the one before it ended: "ab", "" and "cde" give the ends 2, 2 and 5,
    // so index 1 is empty and index 2 takes 3 bytes from offset 2.
    const std::size_t from = index == 0 ? 0 : textEnds_[index - 1];
    return texts_.substr(from, textEnds_[index] - from);
  }

  static readstat_measure_t measureOf(const Column& column) {
    switch (column.type) {
      case ColumnType::Text:
      case ColumnType::Boolean:
        return READSTAT_MEASURE_NOMINAL;
      case ColumnType::Integer:
        // Value labels on an integer column mark its numbers as ordered categories rather than a
        // quantity.
        return column.values.empty() ? READSTAT_MEASURE_SCALE : READSTAT_MEASURE_ORDINAL;
      case ColumnType::Number:
        return READSTAT_MEASURE_SCALE;
    }
    return READSTAT_MEASURE_UNKNOWN;
  }

  StatsFormat format_;
  Limits limits_;
  std::ostream& out_;
  std::vector<Column> columns_;
  std::vector<std::string> names_;
  std::vector<std::size_t> widths_;  // of each text column: its longest text, at least 1
  std::vector<bool> integral_;       // of each integer column: whether every value fits 32 bits
  long rows_ = 0;
  // Cells of the non-text columns, row by row; NaN stands for missing.
  std::vector<double> numbers_;
  std::string texts_;
  // The end offset in texts_ of each text cell, row by row; equal neighbours mean an empty text.
  std::vector<std::size_t> textEnds_;
};

}  // namespace

bool statsFormatAvailable() { return true; }

std::unique_ptr<TablePrinter> makeStatsPrinter(StatsFormat format, std::ostream& out) {
  return std::make_unique<StatsPrinter>(format, out);
}

}  // namespace kav3

#else

namespace kav3 {

bool statsFormatAvailable() { return false; }

std::unique_ptr<TablePrinter> makeStatsPrinter(StatsFormat /*format*/, std::ostream& /*out*/) { return nullptr; }

}  // namespace kav3

#endif
