/*
 * Holds writeInteger to the output of std::to_chars, over the whole range of its table, past both
 * edges and at the extremes of the integer types.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

namespace kav3 {
namespace {

TEST(FormatTest, WriteIntegerWritesWhatToCharsWrites) {
  // Both sides of where short numbers leave the table, and the extremes.
  std::vector<long long> values = {LLONG_MIN, LLONG_MAX, INT_MIN, INT_MAX, 123456};
  for (long long v = -1100; v <= 1100; ++v) values.push_back(v);
  for (long long v : values) {
    std::array<char, kMaxIntegerChars> expected{};
    // No spare room is needed: LLONG_MIN fills all 20 bytes, and a short number touches at most
    // five.
    std::array<char, kMaxIntegerChars> written{};
    const char* expectedEnd = std::to_chars(expected.data(), expected.data() + expected.size(), v).ptr;
    const char* writtenEnd = writeInteger(written.data(), v);
    ASSERT_EQ(std::string_view(written.data(), writtenEnd), std::string_view(expected.data(), expectedEnd)) << v;
  }
}

}  // namespace
}  // namespace kav3
