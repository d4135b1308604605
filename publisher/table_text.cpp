#include "publisher/table_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <utility>

#include "common/utf8.h"

namespace kav3 {
namespace {

// Rows are handed to the stream in blocks of about this size.
constexpr std::size_t kOutputBlock = std::size_t{64} * 1024;

// A text that a spreadsheet would take for a formula is prefixed with a
// quote, which it shows as text (the rule OWASP gives against CSV
// injection). Control characters become spaces, so none reaches a terminal.
// `scratch` is room for a text made inert, reused from field to field.
void appendCsvText(std::string& out, std::string_view text, std::string& scratch) {
  // Nearly every text is inert already (answers are loaded so).
  std::string_view field = text;
  if (utf8::inertLength(text) != text.size()) {
    scratch.clear();
    utf8::appendInert(scratch, text);
    field = scratch;
  }
  const auto opensFormula = [](char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
  };
  const bool formula = !field.empty() && opensFormula(field.front());
  // Not find_first_of, which searches its set once per byte.
  const bool quoted =
      std::any_of(field.begin(), field.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
  if (quoted) out += '"';
  if (formula) out += '\'';
  if (!quoted) {
    out += field;
    return;
  }
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Every text exactly, control characters (C1 and DEL too) escaped, so that
// none reaches a terminal; only ill-formed UTF-8 becomes U+FFFD.
void appendJsonText(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  const auto escape = [&](unsigned code) {
    out += "\\u00";
    out += kHex[code >> 4];
    out += kHex[code & 0xf];
  };
  out += '"';
  const std::string valid = utf8::replaceInvalid(text);
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const char c = valid[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x80) {
          if (utf8::isControl(byte)) {
            escape(byte);
          } else {
            out += c;
          }
        } else {
          const utf8::Decoded d = utf8::decode(std::string_view(valid).substr(i));
          if (utf8::isControl(d.character)) {
            escape(d.character);  // C1
          } else {
            out.append(valid, i, d.length);
          }
          i += d.length - 1;
        }
    }
  }
  out += '"';
}

// An integer or a number, alike in both formats; nothing for any other cell.
inline void appendNumber(std::string& out, const Cell& cell) {
  if (cell.kind == Cell::Kind::Number) {
    out += cell.text;
  } else if (cell.kind == Cell::Kind::Integer) {
    std::array<char, 24> digits{};
    out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), cell.integer).ptr);
  }
}

// A text printer: CSV or JSON Lines by `Append`, rows gathered in blocks.
class TextPrinter : public TablePrinter {
 public:
  TextPrinter(std::ostream& out, std::string failure, bool json)
      : out_(out), failure_(std::move(failure)), json_(json) {}

  void begin(const std::vector<Column>& columns) override {
    columns_ = &columns;
    if (!json_) block_ = csvHeader(columns);
  }
  void row(const std::vector<Cell>& cells) override {
    if (json_) {
      appendJsonLine(block_, *columns_, cells);
    } else {
      appendCsvRecord(block_, cells);
    }
    if (block_.size() >= kOutputBlock) flush();
  }
  bool end(std::string& error) override {
    flush();
    out_.flush();
    if (out_) return true;
    error = failure_;
    return false;
  }

 private:
  void flush() {
    out_ << block_;
    block_.clear();
  }

  std::ostream& out_;
  std::string failure_;
  bool json_;
  const std::vector<Column>* columns_ = nullptr;
  std::string block_;
};

}  // namespace

std::string csvHeader(const std::vector<Column>& columns) {
  std::string header;
  for (const Column& column : columns) {
    if (!header.empty()) header += ',';
    header += column.name;
  }
  return header + "\r\n";
}

void appendCsvRecord(std::string& out, const std::vector<Cell>& cells) {
  std::string scratch;
  bool first = true;
  for (const Cell& cell : cells) {
    if (!first) out += ',';
    first = false;
    if (cell.kind == Cell::Kind::Text) {
      appendCsvText(out, cell.text, scratch);
    } else if (cell.kind == Cell::Kind::Boolean) {
      // As base R, pandas, DuckDB and spreadsheets read a logical value.
      out += cell.boolean ? "TRUE" : "FALSE";
    } else {
      appendNumber(out, cell);  // nothing for a missing value
    }
  }
  out += "\r\n";
}

void appendJsonLine(std::string& out, const std::vector<Column>& columns, const std::vector<Cell>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += i == 0 ? "{\"" : ",\"";
    out += columns[i].name;
    out += "\":";
    const Cell& cell = cells[i];
    if (cell.kind == Cell::Kind::Text) {
      appendJsonText(out, cell.text);
    } else if (cell.kind == Cell::Kind::Boolean) {
      out += cell.boolean ? "true" : "false";
    } else if (cell.kind == Cell::Kind::Missing) {
      out += "null";
    } else {
      appendNumber(out, cell);
    }
  }
  out += "}\n";
}

std::unique_ptr<TablePrinter> makeCsvPrinter(std::ostream& out, std::string failure) {
  return std::make_unique<TextPrinter>(out, std::move(failure), false);
}

std::unique_ptr<TablePrinter> makeJsonLinesPrinter(std::ostream& out, std::string failure) {
  return std::make_unique<TextPrinter>(out, std::move(failure), true);
}

}  // namespace kav3
