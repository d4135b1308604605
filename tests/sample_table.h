// A small hand-made table for the tests of the table printers: every column
// type, missing cells, value labels, two long names that share their first
// 32 characters, a text that a spreadsheet would take for a formula and one
// longer than a Stata string.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher/table.h"

namespace kav3::test {

// These helpers fill Cell by position (kind, text, integer, number, boolean), so a change in the
// order of its members must be followed here.
inline Cell text(const char* t) { return {Cell::Kind::Text, t}; }
inline Cell integer(long long v) { return {Cell::Kind::Integer, {}, v}; }
// Text and value are given apart, so that "0.50" keeps its trailing zero beside 0.5; the caller
// must keep the two in step.
inline Cell number(const char* t, double v) { return {Cell::Kind::Number, t, 0, v}; }
inline Cell boolean(bool v) { return {Cell::Kind::Boolean, {}, 0, 0, v}; }
inline const Cell kMissing = {};

inline const std::vector<ValueLabel> kScale = {{1, "Hoàn Toàn Đúng"}, {2, "Đúng"}, {7, "Hoàn Toàn Sai"}};
inline const std::string kLongLabel =
    "Một nhãn dài hơn tám mươi ký tự, có dấu tiếng Việt, mà Stata phải cắt bớt ở đúng một ranh giới ký tự";
// The last letter takes several bytes in UTF-8, so the length in bytes differs from the length in
// characters.
inline const std::string kLongText = std::string(2100, 'x') + "ế";

// Cells match columns by place alone: each row holds ten for the ten columns, so a new column
// needs a cell in all three rows.
struct SampleTable {
  std::vector<Column> columns = {
      {"file", ColumnType::Text, "Tệp đầu vào", {}, {}},
      {"name", ColumnType::Text, "Họ tên", {}, {}},
      {"answered_present", ColumnType::Integer, "Số nhận định đã trả lời", {}, {}},
      {"complete", ColumnType::Boolean, "Đã trả lời đủ", {}, {}},
      {"ray1_present_pct", ColumnType::Number, "Cung 1, hiện tại: phần trăm", {}, {}},
      {"s001_present", ColumnType::Integer, "1. Tôi thích", kScale, StatementKey{1, 3, "general", true, false, "ray3"}},
      {"aspiration_rank1_present", ColumnType::Integer, "Khát vọng hạng 1", {{1, "Sức mạnh"}, {14, "Bình an"}}, {}},
      {"a_column_name_longer_than_stata_allows_one", ColumnType::Integer, kLongLabel, {}, {}},
      {"a_column_name_longer_than_stata_allows_two", ColumnType::Integer, "Hai", {}, {}},
      {"note", ColumnType::Text, "Ghi chú", {}, {}},
  };
  // 2147483647 is the largest signed 32-bit integer; the quotes and comma in the second name need
  // quoting in CSV.
  std::vector<std::vector<Cell>> rows = {
      {text("a.sav"), text("=HYPERLINK(\"http://x\")"), integer(141), boolean(true), number("12.34", 12.34), integer(1),
       integer(14), integer(5), integer(2147483647), text(kLongText.c_str())},
      {text("b.eml"), text("Nguyễn Văn An, \"An\""), integer(0), boolean(false), kMissing, kMissing, kMissing,
       integer(0), integer(-3), kMissing},
      {text("c.mbox"), kMissing, integer(70), boolean(true), number("0.50", 0.5), integer(7), integer(1), integer(-1),
       integer(0), text("x")},
  };

  std::string print(TablePrinter& printer) const {
    printer.begin(columns);
    for (const auto& r : rows) printer.row(r);
    std::string error;
    // An ASSERT cannot stand in a method that returns a value; with EXPECT the test goes on after
    // a failure.
    EXPECT_TRUE(printer.end(error)) << error;
    return error;
  }
};

}  // namespace kav3::test
