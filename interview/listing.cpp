#include "interview/listing.h"

#include "content/content.h"

namespace kav3 {

void printContentListing(std::ostream& out) {
  for (int n = 1; n <= kIntroCount; ++n) out << '#' << n << ": " << introLabels[n - 1] << '\n';
  out << '\n';
  for (int n = 1; n <= kStatementCount; ++n) {
    const StatementInfo& s = statements[n - 1];
    out << '#' << n << ": Ray " << s.ray << typeLetter(s) << generalSuffix(s) << ", "
        << (s.reversed ? "DAO NGUOC" : "thuong") << ", " << (s.skipped ? "SKIP" : "tinh ca") << ": " << s.text << '\n';
  }
  out << '\n';
  for (int n = 1; n <= kAspirationCount; ++n)
    out << '#' << n << ": Cung " << aspirations[n - 1].ray << ": " << aspirations[n - 1].text << '\n';
  out << '\n';
  for (int n = 1; n <= kTraitCount; ++n)
    out << '#' << n << ": Cung " << traits[n - 1].ray << ": " << traits[n - 1].text << '\n';
}

}  // namespace kav3
