// Any byte stream as the whole standard input of an interview, in-process:
// it never crashes, and every save it makes loads back to the sheet that was
// saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fake_platform.h"
#include "interview/interview.h"
#include "savefile/savefile.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Checks each save of kav3.sav against the interview's sheet at that moment.
class CheckingPlatform : public kav3::FakePlatform {
 public:
  const kav3::Interview* interview = nullptr;

  bool writeFileAtomic(const std::string& path, std::string_view data) override {
    if (path == kav3::kSaveFileName && interview != nullptr) {
      kav3::AnswerSheet loaded;
      check(kav3::loadSheet(data, loaded).empty());
      kav3::AnswerSheet expected = interview->sheet();
      for (std::string& a : expected.introAnswers) std::erase_if(a, [](char c) { return c == '~' || c == '`'; });
      loaded.infoMode = expected.infoMode;
      check(loaded == expected);
    }
    return FakePlatform::writeFileAtomic(path, data);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckingPlatform platform;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  kav3::Interview interview(platform, in, out, kav3::Edition::Ascii);
  platform.interview = &interview;
  check(interview.run({}) == 0);
  return 0;
}
