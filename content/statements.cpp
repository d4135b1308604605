// The 141 statements of part 2, in asking order. Each row: ray, type flags
// (1 general, 2 type A, 4 type B), reversed, skipped, text.
#include "content/content.h"

namespace kav3 {

const std::array<StatementInfo, kStatementCount> statements = {{
#include "content/statements_001_070.inc"
#include "content/statements_071_141.inc"
}};

}  // namespace kav3
