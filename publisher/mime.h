// Reading a received mail message (RFC 5322 with MIME, RFC 2045 and 2046)
// far enough to find the text a person sent: the transfer encodings
// 7bit, 8bit, binary, quoted-printable and base64; multipart messages;
// messages inside messages (message/rfc822); an HTML part turned into its
// lines of text by an HTML parser (gumbo). Pure functions over the
// message's bytes, no I/O.
//
// Written here rather than taken from a MIME library: the one Debian offers
// (GMime) needs GLib, and neither is packaged for the MinGW target that
// builds kav3-results.exe, so the Windows build could not read the same
// mails. These are the few parts of MIME that results travel in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kav3 {

enum class TransferEncoding { Identity, QuotedPrintable, Base64 };

// One part of a message whose text may carry the answers.
struct TextPart {
  std::string_view body;  // as it stands in the message, still encoded
  TransferEncoding encoding = TransferEncoding::Identity;
  std::string charset;  // lower case; "us-ascii" when the part names none
  bool html = false;
  bool flowed = false;  // format=flowed (RFC 3676), and its delsp=yes
  bool delsp = false;
};

struct MailMessage {
  // Header values of the outermost message, unfolded and trimmed; empty
  // when it has none.
  std::string date;
  std::string messageId;
  std::string from;
  // Every text/plain and text/html part in the order of the message (parts
  // of forwarded messages included). A message that is not MIME is one
  // plain part.
  std::vector<TextPart> texts;
};

// True when `data` begins with a header block: lines that are header fields
// ("Name: value") or their continuations, ended by an empty line.
bool looksLikeMessage(std::string_view data);

// The header block and text parts of a message. Nesting deeper than a few
// levels is not followed.
MailMessage readMessage(std::string_view data);

// The bytes of a part, its transfer encoding undone: in the part's charset.
std::string decodeBody(const TextPart& part);

// The text of a part: its transfer encoding undone and, for HTML, its
// markup turned into lines. The bytes stay in the part's charset. Nothing
// for HTML that htmlToText cannot read.
std::optional<std::string> decodeText(const TextPart& part);

// True when the text of a part in `charset` can be read as it stands: the
// charset is UTF-8 or US-ASCII, or the text holds only ASCII bytes (no NUL)
// and the charset is one of the many that agree with ASCII there.
bool readableCharset(std::string_view charset, std::string_view text);

std::string decodeQuotedPrintable(std::string_view encoded);
std::string decodeBase64(std::string_view encoded);

// The text of an HTML document as a browser lays it out, line by line: a
// line for each block (p, div, li, tr and the like) and each br; white
// space folded, but kept where HTML keeps it (pre, textarea, and an inline
// style "white-space: pre", "pre-wrap", "break-spaces" or, for line ends
// only, "pre-line"); character references resolved, and a no-break space
// read as the space a mail program wrote it for. Head, script and style
// hold no text. Nothing when the document is longer than kMaxHtmlBytes or
// has more than kMaxHtmlTags tags, or when this build has no HTML parser:
// the parser's cost grows with the text times the nesting of tags (a
// crafted 4 MiB document would take minutes), and a result's mail is some
// 30 KB with a few hundred tags.
inline constexpr std::size_t kMaxHtmlBytes = std::size_t{512} * 1024;
inline constexpr std::size_t kMaxHtmlTags = 1024;
std::optional<std::string> htmlToText(std::string_view html);

}  // namespace kav3
