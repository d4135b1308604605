#include "publisher/mime.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "common/line_cursor.h"

#ifdef KAV3_HAVE_GUMBO
#include <gumbo.h>
#endif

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
  std::vector<TextPart> texts;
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
      texts.push_back(std::move(part));
    }
    if (depth == 0) top = std::move(fields);
  }
};

// The value of a hexadecimal digit, either case; -1 for any other byte.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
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
  message.texts = std::move(walk.texts);
  return message;
}

std::string decodeBody(const TextPart& part) {
  switch (part.encoding) {
    case TransferEncoding::QuotedPrintable:
      return decodeQuotedPrintable(part.body);
    case TransferEncoding::Base64:
      return decodeBase64(part.body);
    case TransferEncoding::Identity:
      break;
  }
  return std::string(part.body);
}

std::optional<std::string> decodeText(const TextPart& part) {
  std::string body = decodeBody(part);
  if (part.html) return htmlToText(body);
  if (part.flowed) return unflowed(body, part.delsp);
  return body;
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
  std::string out;
  out.reserve(encoded.size());  // the decoded text is never longer
  const std::size_t n = encoded.size();
  const auto lineEndsAt = [&](std::size_t i) { return i == n || encoded[i] == '\n' || encoded[i] == '\r'; };
  for (std::size_t i = 0; i < n;) {
    const char c = encoded[i];
    if (c == '=') {
      const int high = i + 2 < n ? hexValue(encoded[i + 1]) : -1;
      const int low = i + 2 < n ? hexValue(encoded[i + 2]) : -1;
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 3;
        continue;
      }
      // "=" at a line's end (blanks may follow it): the line goes on.
      std::size_t after = i + 1;
      while (after < n && isBlank(encoded[after])) ++after;
      if (lineEndsAt(after)) {
        i = after;
        if (i < n && encoded[i] == '\r') ++i;
        if (i < n && encoded[i] == '\n') ++i;
        continue;
      }
      out += c;  // not an encoding: kept as it stands
      ++i;
      continue;
    }
    if (isBlank(c)) {
      // Blanks at a line's end were added in transport.
      std::size_t after = i;
      while (after < n && isBlank(encoded[after])) ++after;
      if (!lineEndsAt(after)) out.append(encoded.substr(i, after - i));
      i = after;
      continue;
    }
    out += c;
    ++i;
  }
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

#ifdef KAV3_HAVE_GUMBO

namespace {

enum class WhiteSpace { Normal, PreLine, Pre };

// The value of the white-space property in an inline style; `inherited`
// when it names none.
WhiteSpace whiteSpaceOf(const GumboElement& element, WhiteSpace inherited) {
  const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
  if (style == nullptr) return inherited;
  const std::string css = lowered(style->value);
  const std::size_t property = css.rfind("white-space");
  if (property == std::string::npos) return inherited;
  std::string_view value = std::string_view(css).substr(property + std::string_view("white-space").size());
  while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
  if (!value.starts_with(':')) return inherited;
  value.remove_prefix(1);
  value = trimmed(value.substr(0, value.find(';')));
  if (value.ends_with("!important")) value = trimmed(value.substr(0, value.size() - 10));
  if (value == "pre" || value == "pre-wrap" || value == "break-spaces") return WhiteSpace::Pre;
  if (value == "pre-line") return WhiteSpace::PreLine;
  if (value == "normal" || value == "nowrap") return WhiteSpace::Normal;
  return inherited;
}

bool holdsNoText(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
      return true;
    default:
      return false;
  }
}

// The elements whose content stands on lines of its own.
bool isBlock(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
      return true;
    default:
      return false;
  }
}

// The lines of text being laid out.
class TextLines {
 public:
  void text(std::string_view chars, WhiteSpace ws) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const char c = chars[i];
      if (c == '\n' || c == '\r') {
        if (ws == WhiteSpace::Normal) {
          space_ = true;
        } else {
          lineBreak();
        }
      } else if (c == ' ' || c == '\t' || c == '\f') {
        if (ws == WhiteSpace::Pre) {
          put(std::string_view(&c, 1));
        } else {
          space_ = true;
        }
      } else if (chars.substr(i, 2) == "\xC2\xA0") {
        // A no-break space: what a mail program writes for a typed space
        // that HTML would fold.
        put(" ");
        ++i;
      } else {
        put(std::string_view(&c, 1));
      }
    }
  }
  void lineBreak() {
    out_ += '\n';
    lineStart_ = true;
    space_ = false;
  }
  // The start or end of a block: a new line unless one has just begun.
  void block() {
    if (!lineStart_) lineBreak();
  }
  // Between table cells.
  void gap() { space_ = true; }

  std::string take() {
    block();
    return std::move(out_);
  }

 private:
  void put(std::string_view chars) {
    if (space_ && !lineStart_) out_ += ' ';
    out_.append(chars);
    lineStart_ = false;
    space_ = false;
  }

  std::string out_;
  bool lineStart_ = true;  // nothing written on the current line yet
  bool space_ = false;     // folded white space seen since the last character
};

std::string textOf(const GumboNode& root) {
  TextLines lines;
  struct Frame {
    const GumboNode* node;
    unsigned next = 0;  // the next child to visit
    WhiteSpace ws;
  };
  // A stack, not recursion: the depth is the document's.
  std::vector<Frame> stack;
  const auto enter = [&](const GumboNode* node, WhiteSpace ws) {
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
      lines.text(node->v.text.text, ws);
      return;
    }
    if (node->type != GUMBO_NODE_ELEMENT) return;
    const GumboElement& element = node->v.element;
    if (holdsNoText(element.tag)) return;
    if (element.tag == GUMBO_TAG_BR) {
      lines.lineBreak();
      return;
    }
    if (isBlock(element.tag)) lines.block();
    if (element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH) lines.gap();
    const bool pre =
        element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA || element.tag == GUMBO_TAG_LISTING;
    stack.push_back({node, 0, whiteSpaceOf(element, pre ? WhiteSpace::Pre : ws)});
  };
  enter(&root, WhiteSpace::Normal);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const GumboVector& children = frame.node->v.element.children;
    if (frame.next < children.length) {
      const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
      enter(child, frame.ws);
      continue;
    }
    if (isBlock(frame.node->v.element.tag)) lines.block();
    stack.pop_back();
  }
  return lines.take();
}

// Every start tag begins with "<" and a letter: this many bounds the tags.
std::size_t tagsAtMost(std::string_view html) {
  std::size_t tags = 0;
  for (std::size_t i = 0; i + 1 < html.size(); ++i) {
    const char c = html[i + 1];
    if (html[i] == '<' && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) ++tags;
  }
  return tags;
}

}  // namespace

std::optional<std::string> htmlToText(std::string_view html) {
  if (html.size() > kMaxHtmlBytes || tagsAtMost(html) > kMaxHtmlTags) return std::nullopt;
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  std::string text = textOf(*output->root);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return text;
}

#else

std::optional<std::string> htmlToText(std::string_view /*html*/) { return std::nullopt; }

#endif

}  // namespace kav3
