#include "common/text.h"

#include <cstdlib>

#include "settings.h"

namespace kav3 {

Edition startingEdition() {
  return chooseEdition(std::getenv("KAV3_DAU"), settings::kDiacriticsByDefault ? Edition::Diacritics : Edition::Ascii);
}

}  // namespace kav3
