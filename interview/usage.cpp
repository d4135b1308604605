/*
 * Fills the usage and version templates in the requested edition and writes them out.
 */
#include "interview/usage.h"

#include <string>

#include "common/format.h"
#include "content/content.h"
#include "interview/literals.h"
#include "settings.h"

namespace kav3 {

void printUsage(std::ostream& out, Edition edition) {
  // The build setting picks which name is shown, while the requested edition picks its wording.
  const Text& byDefault = settings::kDiacriticsByDefault ? kWithDiacritics : kWithoutDiacritics;
  out << fill(kUsage(edition), {byDefault(edition)});
}

void printVersion(std::ostream& out, Edition edition) {
  out << fill(kVersionLine(edition), {settings::kVersion, kVersionDateShown(edition)});
}

}  // namespace kav3
