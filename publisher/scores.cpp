#include "publisher/scores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace kav3 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::size_t kMaxIntegerChars = 11;               // "-2147483648"
// Room for one number and the separators around it.
constexpr std::size_t kMaxFieldChars = std::max(kMaxIntegerChars, kMaxPercentChars) + 2;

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
void visitColumns(Sink& sink, std::string_view file, const AnswerSheet& sheet, const Results& results) {
  sink.text([] { return std::string("file"); }, file);
  sink.text([] { return std::string("name"); }, sheet.introAnswers[0]);
  sink.integer([] { return std::string("answered_present"); }, results.answered[0]);
  sink.integer([] { return std::string("answered_past"); }, results.answered[1]);
  sink.boolean([] { return std::string("complete"); }, results.complete);
  for (ChartFamily family : kChartFamilies) {
    for (ChartView view : kColumnViews) {
      forEachChartRow(family, view, [&](const ChartRowId& id) {
        const ChartRow& row = results.row(id);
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
  ranks("aspiration", results.aspirationRanks);
  ranks("trait", results.traitRanks);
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

// Hundreds of numbers per row: they are written through a pointer into room
// made once per row, rather than appended one by one.
char* writeInteger(char* at, int value) { return std::to_chars(at, at + kMaxIntegerChars, value).ptr; }

void appendCsvText(std::string& out, std::string_view text) {
  const std::string valid = wellFormedUtf8(text);
  if (valid.find_first_of(",\"\r\n") == std::string::npos) {
    out += valid;
    return;
  }
  out += '"';
  for (char c : valid) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendJsonText(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += '"';
  for (char c : wellFormedUtf8(text)) {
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
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Writes one row into room reserved at the end of `out`; JSON field names
// come from the precomputed list.
class RowWriter {
 public:
  RowWriter(std::string& out, ScoresFormat format, std::size_t room) : out_(out), format_(format) {
    const std::size_t start = out_.size();
    out_.resize(start + room);
    at_ = out_.data() + start;
  }

  template <class Name>
  void text(Name /*name*/, std::string_view value) {
    separate();
    field_.clear();
    if (format_ == ScoresFormat::Csv) {
      appendCsvText(field_, value);
    } else {
      appendJsonText(field_, value);
    }
    put(field_);
  }
  template <class Name>
  void integer(Name /*name*/, int value) {
    separate();
    at_ = writeInteger(at_, value);
  }
  template <class Name>
  void boolean(Name /*name*/, bool value) {
    separate();
    put(value ? "true" : "false");
  }
  template <class Name>
  void percent(Name /*name*/, float value) {
    separate();
    at_ = writePercentText(at_, value);
  }

  void finish() {
    put(format_ == ScoresFormat::Csv ? "\r\n" : "}\n");
    out_.resize(static_cast<std::size_t>(at_ - out_.data()));
  }

 private:
  void put(std::string_view s) {
    std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
  }
  void separate() {
    if (format_ == ScoresFormat::Csv) {
      if (index_ > 0) *at_++ = ',';
    } else {
      put(index_ == 0 ? "{\"" : ",\"");
      put(scoresColumns()[index_]);
      put("\":");
    }
    ++index_;
  }

  std::string& out_;
  ScoresFormat format_;
  char* at_ = nullptr;
  std::size_t index_ = 0;
  std::string field_;
};

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0; `bad`
// is then the length of its maximal ill-formed subpart (at least 1).
std::size_t sequenceAt(std::string_view s, std::size_t& bad) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  bad = 1;
  if (lead >= 0x01 && lead <= 0x7F) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;  // NUL, a continuation byte, C0, C1 or F5..FF
  }
  for (std::size_t i = 1; i < length; ++i) {
    const bool fits = i < s.size() && at(i) >= (i == 1 ? low : 0x80) && at(i) <= (i == 1 ? high : 0xBF);
    if (!fits) {
      bad = i;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t bad = 0;
    const std::size_t good = sequenceAt(text, bad);
    if (good > 0) {
      out.append(text.substr(0, good));
      text.remove_prefix(good);
    } else {
      out += kReplacement;
      text.remove_prefix(bad);
    }
  }
  return out;
}

const std::vector<std::string>& scoresColumns() {
  static const std::vector<std::string> columns = [] {
    NameCollector collector;
    visitColumns(collector, "", AnswerSheet{}, Results{});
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

void appendScoresRow(std::string& out, ScoresFormat format, std::string_view file, const AnswerSheet& sheet,
                     const Results& results) {
  // Enough for any row: every field at its longest, plus the names in JSON;
  // a text byte grows to at most six ("\u00XX"), plus two quotes.
  static const std::size_t kNamesRoom = [] {
    std::size_t room = 0;
    for (const std::string& name : scoresColumns()) room += name.size() + 4;
    return room;
  }();
  std::size_t room = scoresColumns().size() * (1 + kMaxFieldChars) + 6 * (file.size() + sheet.introAnswers[0].size());
  if (format == ScoresFormat::JsonLines) room += kNamesRoom;
  RowWriter writer(out, format, room);
  visitColumns(writer, file, sheet, results);
  writer.finish();
}

}  // namespace kav3
