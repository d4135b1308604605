// Baseline of a complete scripted run: only the work no implementation can
// avoid. `saves` atomic replacements of a save file of `saveBytes` bytes
// (temporary file, write, flush to disk, rename, flush of the directory),
// then the two report files of the given sizes, written the same way.
//
//   baseline_saves <dir> <saves> <saveBytes> <textBytes> <htmlBytes>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool replace(const std::string& dir, const std::string& name, const std::string& data) {
  const std::string path = dir + "/" + name;
  const std::string temp = dir + "/." + name + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return ok;
}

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
