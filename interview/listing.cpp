/*
 * Prints four content tables one after another, an empty line between them, with each entry under
 * its number counted from 1. Only the statements show more than ray and text: whether they are
 * reversed and whether they are scored.
 */
#include "interview/listing.h"

#include "content/content.h"
#include "interview/literals.h"

namespace kav3 {

void printContentListing(std::ostream& out, Edition edition) {
  for (int n = 1; n <= kIntroCount; ++n) out << '#' << n << ": " << introLabels[n - 1](edition) << '\n';
  out << '\n';
  for (int n = 1; n <= kStatementCount; ++n) {
    const StatementInfo& s = statements[n - 1];
    // The condition picks a Text before the edition is applied; SKIP reads the same in both
    // editions.
    out << '#' << n << ": Ray " << s.ray << typeLetter(s) << generalSuffix(s) << ", "
        << (s.reversed ? kWordReversed : kWordPlain)(edition) << ", " << (s.skipped ? "SKIP" : kWordScored(edition))
        << ": " << s.text(edition) << '\n';
  }
  out << '\n';
  for (int n = 1; n <= kAspirationCount; ++n)
    out << '#' << n << ": Cung " << aspirations[n - 1].ray << ": " << aspirations[n - 1].text(edition) << '\n';
  out << '\n';
  for (int n = 1; n <= kTraitCount; ++n)
    out << '#' << n << ": Cung " << traits[n - 1].ray << ": " << traits[n - 1].text(edition) << '\n';
}

}  // namespace kav3
