// Whole files for tests: read and written as bytes, with no line-end
// translation.
#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kav3::test {

inline std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeAll(const std::filesystem::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

#ifndef _WIN32
// A process id that no process has, for the names of files a dead process
// left: that of a child that has exited and been reaped.
inline pid_t deadProcessId() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// The name of a temporary of `fileName` that process `pid` writes, in this
// process's PID namespace or, given, in the space `space`.
inline std::string temporaryOf(const std::string& fileName, pid_t pid, std::string space = "") {
  struct stat st {};
  if (space.empty()) space = std::to_string(::stat("/proc/self/ns/pid", &st) == 0 ? st.st_ino : 0);
  return "." + fileName + ".kav3.tmp-" + space + "-" + std::to_string(pid) + "-0";
}
#endif

}  // namespace kav3::test
