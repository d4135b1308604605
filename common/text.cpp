/*
 * Makes ASCII editions character by character, and picks the starting edition from the environment
 * or the build setting.
 */
#include "common/text.h"

#include <cstdlib>

#include "settings.h"

namespace kav3 {

std::string asciiEdition(std::string_view diacritics) {
  std::string out;
  // One byte comes out per character, so this is always enough: "Lưu ý" takes 7 bytes and gives 5.
  out.reserve(diacritics.size());
  for (std::string_view rest = diacritics; !rest.empty();) {
    const utf8::Decoded d = utf8::decode(rest);
    out += asciiForm(d.character);
    rest.remove_prefix(d.length);
  }
  return out;
}

Edition startingEdition() {
  return chooseEdition(std::getenv("KAV3_DAU"), settings::kDiacriticsByDefault ? Edition::Diacritics : Edition::Ascii);
}

}  // namespace kav3
