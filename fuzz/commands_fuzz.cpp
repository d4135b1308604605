// Any byte stream as typed lines: the line reader keeps every line storable
// and the interpreter returns a known code with a navigation argument that
// fits it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "content/sheet.h"
#include "interview/commands.h"
#include "interview/line_reader.h"
#include "writer/writer.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool validUtf8Tail(const std::string& s) {
  // The last character is whole: count back over continuation bytes.
  if (s.empty() || static_cast<unsigned char>(s.back()) < 0x80) return true;
  std::size_t start = s.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && s.size() - start < 4) --start;
  const auto lead = static_cast<unsigned char>(s[start]);
  const std::size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return want == s.size() - start;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kav3;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  TextWriter console(out, Edition::Ascii);
  AnswerSheet sheet;
  RandomGenerator rng;
  while (auto line = readLine(in, out, Edition::Ascii)) {
    check(line->size() <= kMaxAnswerBytes);
    for (const char c : *line) check(c == '\t' || (static_cast<unsigned char>(c) >= 32 && c != 127));
    check(validUtf8Tail(*line));

    const Command command = interpretLine(*line, sheet, rng, console);
    const int n = command.argument;
    switch (command.kind) {
      case CommandKind::Move:
        check(n != 0);
        break;
      case CommandKind::Goto:
      case CommandKind::GotoPart:
        check(n >= 1);
        break;
      case CommandKind::Answer:
      case CommandKind::Redisplay:
      case CommandKind::Restart:
      case CommandKind::ShowResults:
      case CommandKind::Exit:
      case CommandKind::EndOfPart:
      case CommandKind::Latest:
        check(n == 0);
        break;
      default:
        check(false);
    }
    for (const AnswerPair& p : sheet.statementAnswers) check(p.present >= 0 && p.present <= kScaleMax);
  }
  return 0;
}
