// A scoped temporary directory for tests: a fresh, empty directory under the
// system's temporary folder, removed with all it holds when the object goes
// out of scope, so that a test run leaves nothing behind.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace kav3::test {

class TempDir {
 public:
  // `name` shows in the directory's name, to tell whose a leftover is.
  explicit TempDir(std::string_view name = "test") {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device entropy;
    std::mt19937_64 rng((std::uint64_t{entropy()} << 32) ^ entropy() ^
                        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // create_directory makes the directory only if the name was free, so a
    // name another process took is simply drawn again.
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string leaf = "kav3-";
      leaf.append(name).append("-").append(std::to_string(rng() % 1000000000000ULL));
      if (std::filesystem::create_directory(base / leaf)) {
        path_ = base / leaf;
        return;
      }
    }
    throw std::filesystem::filesystem_error("no free temporary directory name", base,
                                            std::make_error_code(std::errc::file_exists));
  }

  ~TempDir() {
    // Tests take permissions away; give them back so everything can go.
    restoreOwnerAccess(path_);
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error) ADD_FAILURE() << "could not remove " << path_ << ": " << error.message();
  }

  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Implicit, so that the directory goes wherever a path is expected.
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
  std::string string() const { return path_.string(); }

 private:
  static void restoreOwnerAccess(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
      if (it->symlink_status(error).type() == std::filesystem::file_type::directory) restoreOwnerAccess(it->path());
    }
  }

  std::filesystem::path path_;
};

}  // namespace kav3::test
