#include <algorithm>
#include <cctype>
#include <set>

#include "publisher/table.h"

namespace kav3 {
namespace {

// SPSS takes names in any case as the same; Stata's names are all lower
// case here, so one folded set serves both.
std::string folded(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::vector<std::string> shortenedNames(const std::vector<Column>& columns, std::size_t limit) {
  // Every name that fits is taken first, so that a shortened one never
  // takes the name of a later column.
  std::set<std::string> taken;
  for (const Column& c : columns) {
    if (c.name.size() <= limit) taken.insert(folded(c.name));
  }
  std::vector<std::string> names;
  names.reserve(columns.size());
  for (const Column& c : columns) {
    if (c.name.size() <= limit) {
      names.push_back(c.name);
      continue;
    }
    std::string name = c.name.substr(0, limit);
    for (int n = 2; taken.count(folded(name)) > 0; ++n) {
      // Appended, not "_" + std::string: GCC 12 warns falsely (-Wrestrict) of that.
      const std::string tail = std::string(1, '_').append(std::to_string(n));
      name = c.name.substr(0, limit - tail.size()).append(tail);
    }
    taken.insert(folded(name));
    names.push_back(name);
  }
  return names;
}

}  // namespace kav3
