// Baseline of the scores table: only opens and reads each file named on the
// command line, the least any program must do with its inputs.
//
//   baseline_read <file>...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  static char buffer[65536];
  unsigned long total = 0;
  for (int i = 1; i < argc; ++i) {
    const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<unsigned long>(n);
    ::close(fd);
  }
  // Shows that every byte was read, and keeps the reads from being dropped.
  std::printf("%lu\n", total);
  return 0;
}
