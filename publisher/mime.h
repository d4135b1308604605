// Reading a received mail message (RFC 5322 with MIME, RFC 2045 and 2046)
// far enough to find the text a person sent: the transfer encodings
// 7bit, 8bit, binary, quoted-printable and base64; multipart messages;
// messages inside messages (message/rfc822); an HTML part turned into its
// lines of text. Pure functions over the message's bytes, no I/O.
//
// Written here rather than taken from a MIME library: the one Debian offers
// (GMime) needs GLib, and neither is packaged for the MinGW target that
// builds kav3-results.exe, so the Windows build could not read the same
// mails. These are the few parts of MIME that results travel in.
#pragma once

#include <cstddef>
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
  // Every text/plain part in the order of the message (parts of forwarded
  // messages included); when there is none, every text/html part. A
  // message that is not MIME is one plain part.
  std::vector<TextPart> texts;
};

// True when `data` begins with a header block: lines that are header fields
// ("Name: value") or their continuations, ended by an empty line.
bool looksLikeMessage(std::string_view data);

// The header block and text parts of a message. Nesting deeper than a few
// levels is not followed.
MailMessage readMessage(std::string_view data);

// The text of a part: its transfer encoding undone and, for HTML, its
// markup turned into lines. The bytes stay in the part's charset.
std::string decodeText(const TextPart& part);

// True when the text of a part in `charset` can be read as it stands: the
// charset is UTF-8 or US-ASCII, or the text holds only ASCII bytes (no NUL)
// and the charset is one of the many that agree with ASCII there.
bool readableCharset(std::string_view charset, std::string_view text);

std::string decodeQuotedPrintable(std::string_view encoded);
std::string decodeBase64(std::string_view encoded);
std::string htmlToText(std::string_view html);

}  // namespace kav3
