#include "publisher/mime.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "common/line_cursor.h"
#include "common/utf8.h"

namespace kav3 {
namespace {

// Deeper nesting than any mail program makes; a crafted message cannot
// make the walk recurse further.
constexpr int kMaxDepth = 8;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (isBlank(s.front()) || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// A header field line: a name of printable ASCII other than the colon, then
// a colon (the obsolete blanks before it allowed).
bool isFieldLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] > ' ' && line[i] < 127 && line[i] != ':') ++i;
  if (i == 0) return false;
  while (i < line.size() && isBlank(line[i])) ++i;
  return i < line.size() && line[i] == ':';
}

struct Entity {
  std::string_view headers;
  std::string_view body;
};

// A header block and the body after its empty line. A part that does not
// begin with header fields is all body; one without an empty line all
// headers.
Entity splitEntity(std::string_view data) {
  LineCursor lines(data);
  std::string_view line;
  bool first = true;
  while (true) {
    const std::size_t start = lines.offset();
    if (!lines.next(line)) return {data, {}};
    if (line.empty()) return {data.substr(0, start), data.substr(lines.offset())};
    const bool continuation = !first && isBlank(line.front());
    if (!continuation && !isFieldLine(line)) return {{}, data};
    first = false;
  }
}

// The header fields this reader uses, each the first of its name,
// unfolded and trimmed; gathered in one pass over the header block.
struct Fields {
  std::optional<std::string> contentType;
  std::optional<std::string> encoding;
  std::optional<std::string> date;
  std::optional<std::string> messageId;
  std::optional<std::string> from;
};

Fields fieldsOf(std::string_view headers) {
  Fields fields;
  const std::array<std::pair<std::string_view, std::optional<std::string>*>, 5> wanted = {{
      {"Content-Type", &fields.contentType},
      {"Content-Transfer-Encoding", &fields.encoding},
      {"Date", &fields.date},
      {"Message-ID", &fields.messageId},
      {"From", &fields.from},
  }};
  LineCursor lines(headers);
  std::string_view line;
  std::optional<std::string>* current = nullptr;  // the field whose continuation lines follow
  while (lines.next(line)) {
    if (!line.empty() && isBlank(line.front())) {
      if (current != nullptr) (*current)->append(line);
      continue;
    }
    current = nullptr;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = trimmed(line.substr(0, colon));
    for (const auto& [wantedName, value] : wanted) {
      if (!*value && sameLetters(name, wantedName)) {
        *value = std::string(line.substr(colon + 1));
        current = value;
      }
    }
  }
  for (const auto& [wantedName, value] : wanted) {
    if (*value) **value = trimmed(**value);  // in place: assign takes a part of the string itself
  }
  return fields;
}

struct ContentType {
  std::string type = "text";
  std::string subtype = "plain";
  std::string charset = "us-ascii";
  std::string boundary;
  bool flowed = false;
  bool delsp = false;
};

// A Content-Type value: "type/subtype" and parameters, each a token or a
// quoted string; comments are not expected in it.
ContentType parseContentType(std::string_view value, ContentType fallback) {
  const auto token = [&]() {
    while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
    std::size_t n = 0;
    while (n < value.size() && value[n] > ' ' &&
           std::string_view("()<>@,;:\\\"/[]?=").find(value[n]) == std::string_view::npos)
      ++n;
    const std::string_view t = value.substr(0, n);
    value.remove_prefix(n);
    while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
    return t;
  };
  ContentType ct;
  const std::string_view type = token();
  if (value.empty() || value.front() != '/') return fallback;
  value.remove_prefix(1);
  const std::string_view subtype = token();
  if (type.empty() || subtype.empty()) return fallback;
  ct.type = lowered(type);
  ct.subtype = lowered(subtype);
  while (!value.empty() && value.front() == ';') {
    value.remove_prefix(1);
    const std::string name = lowered(token());
    if (value.empty() || value.front() != '=') continue;
    value.remove_prefix(1);
    while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
    std::string parameter;
    if (!value.empty() && value.front() == '"') {
      value.remove_prefix(1);
      while (!value.empty() && value.front() != '"') {
        if (value.front() == '\\' && value.size() > 1) value.remove_prefix(1);
        parameter += value.front();
        value.remove_prefix(1);
      }
      if (!value.empty()) value.remove_prefix(1);
      while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
    } else {
      parameter = std::string(token());
    }
    if (name == "charset") ct.charset = lowered(parameter);
    if (name == "boundary") ct.boundary = parameter;
    if (name == "format") ct.flowed = lowered(parameter) == "flowed";
    if (name == "delsp") ct.delsp = lowered(parameter) == "yes";
    // Anything else up to the next parameter is skipped.
    while (!value.empty() && value.front() != ';') value.remove_prefix(1);
  }
  return ct;
}

// The body parts of a multipart body, without preamble and epilogue. A
// delimiter is a line "--boundary", the closing one "--boundary--", each
// maybe followed by blanks; the line end before it belongs to it.
std::vector<std::string_view> splitMultipart(std::string_view body, std::string_view boundary) {
  std::vector<std::string_view> parts;
  LineCursor lines(body);
  std::string_view line;
  std::optional<std::size_t> partStart;
  std::size_t previousEnd = 0;  // where the line before this one ended, before its line end
  while (true) {
    const std::size_t start = lines.offset();
    if (!lines.next(line)) break;
    const bool delimiter =
        line.size() >= boundary.size() + 2 && line.starts_with("--") && line.substr(2, boundary.size()) == boundary;
    std::string_view after = delimiter ? line.substr(boundary.size() + 2) : std::string_view();
    const bool closing = after.starts_with("--");
    if (closing) after.remove_prefix(2);
    if (delimiter && std::all_of(after.begin(), after.end(), isBlank)) {
      if (partStart) parts.push_back(body.substr(*partStart, std::max(previousEnd, *partStart) - *partStart));
      if (closing) return parts;
      partStart = lines.offset();
    }
    previousEnd = start + line.size();
  }
  // No closing delimiter: the message was cut short; the last part is kept.
  if (partStart && *partStart < body.size()) parts.push_back(body.substr(*partStart));
  return parts;
}

TransferEncoding encodingOf(const Fields& fields) {
  const std::string_view value = fields.encoding ? std::string_view(*fields.encoding) : std::string_view();
  if (sameLetters(value, "quoted-printable")) return TransferEncoding::QuotedPrintable;
  if (sameLetters(value, "base64")) return TransferEncoding::Base64;
  return TransferEncoding::Identity;
}

struct Walk {
  std::vector<TextPart> plain;
  std::vector<TextPart> html;
  Fields top;  // the outermost message's

  void entity(std::string_view data, bool inDigest, int depth) {
    const Entity e = splitEntity(data);
    Fields fields = fieldsOf(e.headers);
    ContentType fallback;
    if (inDigest) {
      fallback.type = "message";
      fallback.subtype = "rfc822";
    }
    const ContentType ct = fields.contentType ? parseContentType(*fields.contentType, fallback) : fallback;
    if (ct.type == "multipart") {
      if (depth >= kMaxDepth || ct.boundary.empty()) return;
      for (std::string_view part : splitMultipart(e.body, ct.boundary)) entity(part, ct.subtype == "digest", depth + 1);
    } else if (ct.type == "message" && ct.subtype == "rfc822") {
      if (depth < kMaxDepth) entity(e.body, false, depth + 1);
    } else if (ct.type == "text" && (ct.subtype == "plain" || ct.subtype == "html")) {
      TextPart part;
      part.body = e.body;
      part.encoding = encodingOf(fields);
      part.charset = ct.charset;
      part.html = ct.subtype == "html";
      part.flowed = ct.flowed && !part.html;
      part.delsp = ct.delsp;
      (part.html ? html : plain).push_back(std::move(part));
    }
    if (depth == 0) top = std::move(fields);
  }
};

// By table: a quoted-printable letter of Vietnamese is two escapes, six
// hex digits.
int hexValue(char c) {
  static constexpr std::array<std::int8_t, 256> kValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    constexpr std::string_view kUpper = "0123456789ABCDEF";
    constexpr std::string_view kLower = "0123456789abcdef";
    for (std::size_t i = 0; i < kUpper.size(); ++i) {
      values[static_cast<unsigned char>(kUpper[i])] = static_cast<std::int8_t>(i);
      values[static_cast<unsigned char>(kLower[i])] = static_cast<std::int8_t>(i);
    }
    return values;
  }();
  return kValues[static_cast<unsigned char>(c)];
}

// Format=flowed text (RFC 3676): a line that ends in a space continues on
// the next line of the same quote depth; a leading space was added for
// transport. The quote marks are kept as ">" per level and a space.
std::string unflowed(std::string_view text, bool delsp) {
  std::string out;
  LineCursor lines(text);
  std::string_view line;
  int joiningDepth = -1;  // the depth of the paragraph being joined, or -1
  while (lines.next(line)) {
    int depth = 0;
    while (!line.empty() && line.front() == '>') {
      ++depth;
      line.remove_prefix(1);
    }
    if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (joiningDepth >= 0 && depth != joiningDepth) out += '\n';
    if (joiningDepth != depth) {
      out.append(static_cast<std::size_t>(depth), '>');
      if (depth > 0) out += ' ';
    }
    const bool soft = !line.empty() && line.back() == ' ' && line != "-- ";
    if (soft && delsp) line.remove_suffix(1);
    out.append(line);
    if (soft) {
      joiningDepth = depth;
    } else {
      out += '\n';
      joiningDepth = -1;
    }
  }
  if (joiningDepth >= 0) out += '\n';
  return out;
}

// The character a character reference (without "&" and ";") stands for;
// empty when it is not one that mail programs write.
std::string characterReference(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed = {
      {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
  for (const auto& [n, c] : kNamed) {
    if (n == name) return std::string(c);
  }
  if (name.size() < 2 || name.front() != '#') return {};
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 7) return {};
  char32_t value = 0;
  for (char c : digits) {
    const int d = hexValue(c);
    if (d < 0 || (!hex && d > 9)) return {};
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
  }
  // A reference to a control character or NUL is dropped like one typed.
  if (value < 0x20 && value != '\t') return " ";
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::string(utf8::kReplacement);
  std::string out;
  utf8::append(out, value);
  return out;
}

// The tags that begin or end a line of text, and those whose content is
// not text at all.
bool breaksLine(std::string_view tag) {
  static constexpr std::array<std::string_view, 20> kBlocks = {"p",  "div", "tr", "li",    "h1",         "h2",  "h3",
                                                               "h4", "h5",  "h6", "table", "blockquote", "pre", "hr",
                                                               "ul", "ol",  "dd", "dt",    "body",       "html"};
  return std::find(kBlocks.begin(), kBlocks.end(), tag) != kBlocks.end();
}

bool hidesContent(std::string_view tag) { return tag == "style" || tag == "script" || tag == "head" || tag == "title"; }

}  // namespace

bool looksLikeMessage(std::string_view data) {
  LineCursor lines(data);
  std::string_view line;
  if (!lines.next(line) || !isFieldLine(line)) return false;
  while (lines.next(line)) {
    if (line.empty()) return true;
    if (!isBlank(line.front()) && !isFieldLine(line)) return false;
  }
  return false;
}

MailMessage readMessage(std::string_view data) {
  MailMessage message;
  Walk walk;
  walk.entity(data, false, 0);
  message.date = walk.top.date.value_or("");
  message.messageId = walk.top.messageId.value_or("");
  message.from = walk.top.from.value_or("");
  message.texts = walk.plain.empty() ? std::move(walk.html) : std::move(walk.plain);
  return message;
}

std::string decodeText(const TextPart& part) {
  std::string text;
  switch (part.encoding) {
    case TransferEncoding::Identity:
      text = std::string(part.body);
      break;
    case TransferEncoding::QuotedPrintable:
      text = decodeQuotedPrintable(part.body);
      break;
    case TransferEncoding::Base64:
      text = decodeBase64(part.body);
      break;
  }
  if (part.html) return htmlToText(text);
  if (part.flowed) return unflowed(text, part.delsp);
  return text;
}

bool readableCharset(std::string_view charset, std::string_view text) {
  const std::string name = lowered(charset);
  if (name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii") return true;
  // These look like ASCII only where they encode nothing else.
  for (std::string_view unlike : {"utf-7", "utf7", "utf-16", "utf16", "utf-32", "utf32", "ucs-2", "ucs2", "ucs-4"}) {
    if (name.starts_with(unlike)) return false;
  }
  return std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; });
}

std::string decodeQuotedPrintable(std::string_view encoded) {
  // Written through a pointer into room for the whole text: the decoded text
  // is never longer.
  std::string out(encoded.size(), '\0');
  char* to = out.data();
  const char* at = encoded.data();
  const char* const end = at + encoded.size();
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  const auto lineEndsAt = [&](const char* p) { return p == end || *p == '\n' || *p == '\r'; };
  bool lineStart = true;
  while (at < end) {
    if (lineStart) {
      // A line's bytes up to its end or its first "=" stand for themselves,
      // blanks at its end (added in transport) left out: copied whole, as
      // are the lines of answer digits and ranks.
      const char* const stop = at + lineEndIn(std::string_view(at, static_cast<std::size_t>(end - at)), '=');
      const char* kept = stop;
      if (stop == end || *stop != '=') {
        while (kept > at && isBlank(kept[-1])) --kept;
      }
      to = std::copy(at, kept, to);
      at = stop;
      lineStart = false;
      if (at == end) break;
    }
    // An escape or a byte that stands for itself (line ends, and blanks with
    // text after them, too), nearly all of a text, one per step, without a
    // branch on which it is: Vietnamese mixes letters and escapes in no
    // pattern a branch predictor could learn.
    while (end - at > 2) {
      const char c = *at;
      const int high = hexValue(at[1]);
      const int low = hexValue(at[2]);
      const bool escape = c == '=' && high >= 0 && low >= 0;
      const bool blankRun = isBlank(c) && (isBlank(at[1]) || at[1] == '\n' || at[1] == '\r');
      if (!escape && (c == '=' || blankRun)) break;
      *to++ = escape ? static_cast<char>(high * 16 + low) : c;
      at += escape ? 3 : 1;
      if (c == '\n') {
        lineStart = true;
        break;
      }
    }
    if (lineStart) continue;
    if (at == end) break;
    if (*at != '=' && !isBlank(*at)) {
      *to++ = *at++;  // one of the last two bytes
      continue;
    }
    if (*at != '=') {
      // Blanks at a line's end were added in transport.
      const char* blanks = at;
      while (at < end && isBlank(*at)) ++at;
      if (!lineEndsAt(at)) to = std::copy(blanks, at, to);
      continue;
    }
    const int high = end - at > 2 ? hexValue(at[1]) : -1;
    const int low = end - at > 2 ? hexValue(at[2]) : -1;
    if (high >= 0 && low >= 0) {
      *to++ = static_cast<char>(high * 16 + low);
      at += 3;
      continue;
    }
    // "=" at a line's end (blanks may follow it): the line goes on.
    const char* after = at + 1;
    while (after < end && isBlank(*after)) ++after;
    if (lineEndsAt(after)) {
      at = after;
      if (at < end && *at == '\r') ++at;
      if (at < end && *at == '\n') ++at;
      lineStart = true;
    } else {
      *to++ = *at++;  // not an encoding: kept as it stands
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string decodeBase64(std::string_view encoded) {
  static constexpr std::array<std::int8_t, 256> kValues = [] {
    std::array<std::int8_t, 256> v{};
    v.fill(-1);
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
      v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return v;
  }();
  std::string out;
  out.reserve(encoded.size() / 4 * 3);
  std::uint32_t group = 0;
  int count = 0;
  for (char c : encoded) {
    if (c == '=') break;
    const std::int8_t v = kValues[static_cast<unsigned char>(c)];
    if (v < 0) continue;  // line ends and other characters outside the alphabet
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8);
      out += static_cast<char>(group);
      group = 0;
      count = 0;
    }
  }
  if (count == 2) out += static_cast<char>(group >> 4);
  if (count == 3) {
    out += static_cast<char>(group >> 10);
    out += static_cast<char>(group >> 2);
  }
  return out;
}

std::string htmlToText(std::string_view html) {
  std::string out;
  bool lineStart = true;  // nothing written on the current line yet
  bool space = false;     // white space seen since the last character
  int pre = 0;            // inside <pre>: white space and line ends kept
  const auto endLine = [&] {
    out += '\n';
    lineStart = true;
    space = false;
  };
  const auto put = [&](std::string_view chars) {
    if (space && !lineStart) out += ' ';
    out.append(chars);
    lineStart = false;
    space = false;
  };
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      if (html.substr(i, 4) == "<!--") {
        i = std::min(html.find("-->", i + 4), html.size());
        i = std::min(i + 3, html.size());
        continue;
      }
      const std::size_t end = std::min(html.find('>', i), html.size());
      std::string_view tag = html.substr(i + 1, end - i - 1);
      i = std::min(end + 1, html.size());
      const bool closing = tag.starts_with("/");
      if (closing) tag.remove_prefix(1);
      std::size_t n = 0;
      while (n < tag.size() && ((tag[n] >= 'a' && tag[n] <= 'z') || (tag[n] >= 'A' && tag[n] <= 'Z') ||
                                (tag[n] >= '0' && tag[n] <= '9'))) {
        ++n;
      }
      const std::string name = lowered(tag.substr(0, n));
      if (name == "br") {
        endLine();
      } else if (!closing && hidesContent(name)) {
        const std::string close = "</" + name;
        std::size_t skip = i;
        while (skip < html.size() && !sameLetters(html.substr(skip, close.size()), close)) ++skip;
        i = skip;
      } else if (breaksLine(name)) {
        if (!lineStart) endLine();
        if (name == "pre") pre = closing ? std::max(pre - 1, 0) : pre + 1;
      }
      continue;
    }
    if (c == '&') {
      const std::size_t semicolon = html.find(';', i);
      if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        const std::string chars = characterReference(html.substr(i + 1, semicolon - i - 1));
        if (!chars.empty()) {
          put(chars);
          i = semicolon + 1;
          continue;
        }
      }
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      if (pre > 0 && c == '\n') {
        endLine();
      } else if (pre > 0 && c != '\r') {
        put(std::string_view(&c, 1));
      } else {
        space = true;
      }
      ++i;
      continue;
    }
    put(std::string_view(&c, 1));
    ++i;
  }
  if (!lineStart) out += '\n';
  return out;
}

}  // namespace kav3
