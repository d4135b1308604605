// Any byte stream as typed lines: the line reader keeps every line storable
// and the interpreter returns a known code with a navigation argument that
// fits it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "common/utf8.h"
#include "content/sheet.h"
#include "interview/commands.h"
#include "interview/line_reader.h"
#include "writer/writer.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kav3;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  const auto console = makeWriter(OutputFormat::Text, out, Edition::Ascii);
  // The sheet and the generator outlive a single line, so toggles and fills pile up over the input
  // and later lines meet a sheet that earlier ones have changed.
  AnswerSheet sheet;
  RandomGenerator rng;
  while (auto typed = readLine(in)) {
    const std::string& line = typed->text;
    check(line.size() <= kMaxAnswerBytes);
    for (const char c : line) check(c == '\t' || (static_cast<unsigned char>(c) >= 32 && c != 127));
    check(utf8::isValid(line));  // ill-formed bytes were replaced, none cut

    const Interpretation interpreted = interpretLine(line, sheet, rng, Edition::Ascii);
    writeNotice(interpreted.notice, *console);
    const Command& command = interpreted.command;
    const int n = command.argument;
    switch (command.kind) {
      case CommandKind::Move:
        // interpretLine raises the count to at least 1 and negates it for back and undo, so a 0
        // here would mean that this floor was lost.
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
        // A new CommandKind aborts here until it gets a case that states its argument rule.
        check(false);
    }
    // 0 stays allowed because input without a fill leaves the statements as the sheet began.
    // Checked after each line, so a bad fill stops at the line that made it.
    for (const AnswerPair& p : sheet.statementAnswers) check(p.present >= 0 && p.present <= kScaleMax);
  }
  return 0;
}
