// Baseline of a complete scripted run: only the work no implementation can
// avoid. `saves` atomic replacements of a save file of `saveBytes` bytes
// (temporary file, write, flush to disk, rename, flush of the directory),
// then the two report files of the given sizes, written the same way.
//
//   baseline_saves <dir> <saves> <saveBytes> <textBytes> <htmlBytes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "baseline_replace.h"

namespace {

// `bytes` bytes in lines of up to 79 characters.
std::string text(std::size_t bytes) {
  std::string s(bytes, 'x');
  for (std::size_t i = 79; i < bytes; i += 80) s[i] = '\n';
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: baseline_saves <dir> <saves> <saveBytes> <textBytes> <htmlBytes>\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const long saves = std::atol(argv[2]);
  std::string save = text(static_cast<std::size_t>(std::atol(argv[3])));
  for (long i = 0; i < saves; ++i) {
    save[0] = static_cast<char>('a' + i % 26);  // each save differs, as each answer does
    if (!replace(dir, "base.sav", save)) return 1;
  }
  if (!replace(dir, "base.txt", text(static_cast<std::size_t>(std::atol(argv[4]))))) return 1;
  if (!replace(dir, "base.htm", text(static_cast<std::size_t>(std::atol(argv[5]))))) return 1;
  return 0;
}
