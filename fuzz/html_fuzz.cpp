// The text of an HTML part, from any bytes: it never fails, keeps to its
// caps, and takes bounded time (fuzz/run.sh gives this target a short limit
// per input). What it returns is read as the lines of a mail.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "publisher/extract.h"
#include "publisher/mime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(bytes), size);
  const std::optional<std::string> text = kav3::htmlToText(html);
  if (!text) return 0;
  // A byte gives at most the three of a replacement character; a reference
  // and a tag are longer than what they give.
  if (text->size() > 3 * size + 1) {
    std::fprintf(stderr, "text of %zu bytes from %zu bytes of HTML\n", text->size(), size);
    std::abort();
  }
  kav3::extractMailLayout(*text);
  return 0;
}
