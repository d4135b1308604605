// Baseline of the report files: writes the same bytes as the files in
// <from> into <to>, each replaced atomically as the program does it
// (temporary file, write, flush to disk, rename, flush of the directory).
//
//   baseline_copy <from> <to>
#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>

#include "baseline_replace.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string from = argv[1];
  DIR* dir = ::opendir(argv[1]);
  if (dir == nullptr) return 1;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name[0] == '.') continue;
    std::ifstream in(from + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!replace(argv[2], name, bytes)) return 1;
  }
  ::closedir(dir);
  return 0;
}
