#include "publisher/scores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "common/utf8.h"
#include "content/content.h"

namespace kav3 {
namespace {

// The charts as columns: the Compared charts repeat the past and present
// rows, which the past_ and present_ columns already hold.
constexpr std::array<ChartView, 4> kColumnViews = {ChartView::Present, ChartView::Past, ChartView::Combined,
                                                   ChartView::Difference};
constexpr std::array<std::string_view, 5> kViewNames = {"present", "past", "combined", "compared", "difference"};

std::string rowName(ChartFamily family, int ray, int variant) {
  switch (family) {
    case ChartFamily::General:
      return "ray" + std::to_string(ray);
    case ChartFamily::Types:
      return "type" + std::to_string(ray) + (variant == 0 ? "a" : "b");
    case ChartFamily::Lines:
      return ray == 1 ? "line_hard" : "line_soft";
  }
  return {};
}

// Walks the columns in their order. A sink receives each value with a
// callable that makes its name; only the sink that collects the names calls
// it, so a row costs no string building for names.
template <class Sink>
void visitColumns(Sink& sink, const RowSource& source, const AnswerSheet& sheet, const Figures& figures) {
  sink.text([] { return std::string("file"); }, source.file);
  sink.text([] { return std::string("name"); }, sheet.introAnswers[0]);
  sink.integer([] { return std::string("answered_present"); }, figures.answered[0]);
  sink.integer([] { return std::string("answered_past"); }, figures.answered[1]);
  sink.boolean([] { return std::string("complete"); }, figures.complete);
  for (ChartFamily family : kChartFamilies) {
    for (ChartView view : kColumnViews) {
      forEachChartRow(family, view, [&](const ChartRowId& id) {
        const ChartRow& row = figures.row(id);
        const auto name = [&](std::string_view measure) {
          return rowName(family, id.ray, id.variant) + "_" + std::string(kViewNames[static_cast<int>(view)]) + "_" +
                 std::string(measure);
        };
        sink.integer([&] { return name("value"); }, row.value);
        sink.integer([&] { return name("max"); }, row.maximum);
        sink.percent([&] { return name("pct"); }, row.percent);
      });
    }
  }
  const auto ranks = [&](std::string_view item, const auto& pairs) {
    for (std::size_t r = 0; r < pairs.size(); ++r) {
      for (Time t : {Time::Present, Time::Past}) {
        sink.integer(
            [&] {
              return std::string(item) + "_rank" + std::to_string(r + 1) + (t == Time::Present ? "_present" : "_past");
            },
            pairs[r].at(t));
      }
    }
  };
  ranks("aspiration", figures.aspirationRanks);
  ranks("trait", figures.traitRanks);
  // Added later than the figures, so that every older column keeps its place.
  sink.integer([] { return std::string("message"); }, source.message);
  sink.text([] { return std::string("mail_date"); }, source.date);
  sink.text([] { return std::string("mail_message_id"); }, source.messageId);
  sink.boolean([] { return std::string("body_shortened"); }, source.bodyShortened);
  for (int i = 0; i < kIntroCount; ++i) {
    sink.text([i] { return introColumn(i); }, sheet.introAnswers[static_cast<std::size_t>(i)]);
  }
}

struct NameCollector {
  std::vector<std::string> names;
  template <class Name>
  void text(Name name, std::string_view /*value*/) {
    names.push_back(name());
  }
  template <class Name>
  void integer(Name name, int /*value*/) {
    names.push_back(name());
  }
  template <class Name>
  void boolean(Name name, bool /*value*/) {
    names.push_back(name());
  }
  template <class Name>
  void percent(Name name, float /*value*/) {
    names.push_back(name());
  }
};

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

// Appends one row's fields with their separators; JSON field names come
// from the column list.
class RowWriter {
 public:
  RowWriter(std::string& out, ScoresFormat format) : out_(out), format_(format) {}

  template <class Name>
  void text(Name /*name*/, std::string_view value) {
    separate();
    if (format_ == ScoresFormat::Csv) {
      appendCsvText(out_, value, scratch_);
    } else {
      appendJsonText(out_, value);
    }
  }
  template <class Name>
  void integer(Name /*name*/, int value) {
    separate();
    std::array<char, 16> digits{};
    out_.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
  }
  template <class Name>
  void boolean(Name /*name*/, bool value) {
    separate();
    out_ += value ? "true" : "false";
  }
  template <class Name>
  void percent(Name /*name*/, float value) {
    separate();
    appendPercentText(out_, value);
  }

  void finish() { out_ += format_ == ScoresFormat::Csv ? "\r\n" : "}\n"; }

 private:
  void separate() {
    if (format_ == ScoresFormat::Csv) {
      if (index_ > 0) out_ += ',';
    } else {
      out_ += index_ == 0 ? "{\"" : ",\"";
      out_ += scoresColumns()[index_];
      out_ += "\":";
    }
    ++index_;
  }

  std::string& out_;
  ScoresFormat format_;
  std::size_t index_ = 0;
  std::string scratch_;
};

}  // namespace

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

const std::vector<std::string>& scoresColumns() {
  static const std::vector<std::string> columns = [] {
    NameCollector collector;
    visitColumns(collector, RowSource{}, AnswerSheet{}, Figures{});
    return collector.names;
  }();
  return columns;
}

std::string scoresHeader(ScoresFormat format) {
  if (format == ScoresFormat::JsonLines) return {};
  std::string header;
  for (const std::string& name : scoresColumns()) {
    if (!header.empty()) header += ',';
    header += name;
  }
  return header + "\r\n";
}

void appendScoresRow(std::string& out, ScoresFormat format, const RowSource& source, const AnswerSheet& sheet,
                     const Figures& figures) {
  RowWriter writer(out, format);
  visitColumns(writer, source, sheet, figures);
  writer.finish();
}

}  // namespace kav3
