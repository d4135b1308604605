// The 141 statements of part 2, in asking order. Each row: ray, type flags
// (1 general, 2 type A, 4 type B), reversed, skipped, text.
//
// Balance. A person who answers to look good should gain no ray or type by
// it, so every scale holds about the same share of flattering statements
// (about three in ten, ones a fair share of people would still deny),
// neutral ones, and shadow statements (the ray gone wrong, about one in
// six). Keep it when a text changes. Per scale, by statement number:
//
//   scale  flattering    neutral              shadow
//   1 G    20 32 107     16 45 68 126         57 130   (97 skipped)
//   1 A    54 62         8 11 59 121          13
//   1 B    32 107        9 27 40 84           35
//   2 G    10 63         30 36 87             114
//   2 A    37 113        66 106 127 138       67
//   2 B    102           19 94 116            24
//   3 G    44 118        49 51 96 108         91
//   3 A    12 123        1 39 125 134         46
//   3 B    75 85         55 80 81 104         82
//   4 G    88 136        60 83 132 135        53       (98 skipped)
//   4 A    6 78          25 47 112 124        110      (98 skipped)
//   4 B    22 131        4 18 21 79           17
//   5 G    15 23         56 61 69             58
//   5 A    86 117        28 69 70 111         31
//   5 B    41 99         33 34 76 90          137
//   6 G    2 42          72 92 100 139        93
//   6 A    64 103        26 43 77 140         5
//   6 B    2 122         3 71 74              105
//   7 G    95 115        7 109                73       (109 reversed)
//   7 A    29 38         50 52 89 119 133     101
//   7 B    48 128        14 65 129 141        120
#include "content/content.h"

namespace kav3 {

const std::array<StatementInfo, kStatementCount> statements = {{
#include "content/statements_001_070.inc"
#include "content/statements_071_141.inc"
}};

}  // namespace kav3
