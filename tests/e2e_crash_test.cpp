// End-to-end fault tests of the kav3 binary: killed at random points of a
// scripted run, working directories where saving fails, and standard input
// that ends, is closed or is noise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/format.h"
#include "content/content.h"
#include "content/sheet.h"
#include "run_binary.h"
#include "savefile/savefile.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::kResumeNotice;
using test::makeTempDir;
using test::readAll;
using test::runKav3;
using test::twoAnswerSave;

constexpr std::string_view kAutosaveError = "LOI: Khong the tao tep tu dong luu kav3.sav!\n";

// What the child does between fork and exec.
struct ChildSetup {
  bool closeStdin = false;
  bool removeWorkingDirectory = false;  // the directory must be empty
  std::optional<rlim_t> fileSizeLimit;
};

// The kav3 binary in `dir`, its standard input a pipe we write answers into
// and its output a pipe we drain, so that it can be killed at any moment.
class Child {
 public:
  Child(const fs::path& dir, const ChildSetup& setup = {}) {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // Everything the child needs is prepared here: between fork and exec only
    // async-signal-safe calls are allowed.
    const std::string dirName = dir.string();
    const std::string binary = KAV3_BINARY;
    std::vector<std::string> env = {"KAV3_OPEN=true", "PATH=/usr/bin:/bin", "LANG=C"};
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      if (::chdir(dirName.c_str()) != 0) ::_exit(126);
      if (setup.removeWorkingDirectory && ::rmdir(dirName.c_str()) != 0) ::_exit(126);
      if (setup.fileSizeLimit) {
        const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      }
      if (setup.closeStdin) {
        ::close(0);
      } else {
        ::dup2(in[0], 0);
      }
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    if (setup.closeStdin) closeInput();
  }

  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      reap();
    }
    closeInput();
    if (out_ >= 0) ::close(out_);
  }

  void write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t n = ::write(in_, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      ASSERT_GT(n, 0) << "the program stopped reading";
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }

  // Drains the output, waiting at most `wait` for more to arrive.
  void drain(std::chrono::milliseconds wait = 0ms) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return;
      output_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Waits until `done` holds, draining the output meanwhile.
  bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      drain(1ms);
    }
    return true;
  }

  void killNow() {
    ::kill(pid_, SIGKILL);
    reap();
  }

  // The exit status after the program ended by itself; -1 when a signal
  // ended it or it did not end within the limit.
  int waitForExit(std::chrono::seconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      drain(1ms);
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        drain();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }

  const std::string& output() const { return output_; }

 private:
  void reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string output_;
};

// A complete run as typed answers, one line per saved answer, and the sheet
// after each prefix of it.
struct Script {
  std::vector<std::string> lines;
  std::vector<AnswerSheet> sheets;  // sheets[j]: after the first j lines
};

Script makeScript(unsigned seed) {
  std::mt19937 rng(seed);
  Script s;
  AnswerSheet sheet;
  s.sheets.push_back(sheet);
  auto add = [&](std::string line) {
    s.lines.push_back(std::move(line));
    s.sheets.push_back(sheet);
  };
  for (int i = 0; i < kIntroCount; ++i) {
    sheet.introAnswers[i] =
        strprintf("Tra loi %d: Vi\xe1\xbb\x87t\tNam %u", i + 1, static_cast<unsigned>(rng() % 1000));
    add(sheet.introAnswers[i]);
  }
  std::uniform_int_distribution<int> scale(1, kScaleMax);
  for (AnswerPair& p : sheet.statementAnswers) {
    p = {scale(rng), scale(rng)};
    add(strprintf("%d%d", p.present, p.past));
  }
  auto rank = [&](std::span<AnswerPair> ranks, int items) {
    for (Time t : {Time::Present, Time::Past}) {
      std::vector<int> order(static_cast<std::size_t>(items));
      for (int i = 0; i < items; ++i) order[i] = i + 1;
      std::shuffle(order.begin(), order.end(), rng);
      for (std::size_t k = 0; k < ranks.size(); ++k) {
        ranks[k].at(t) = order[k];
        add(std::to_string(order[k]));
      }
    }
  };
  rank(sheet.aspirationRanks, kAspirationCount);
  rank(sheet.traitRanks, kTraitCount);
  return s;
}

// The page header and prompt start of answer `j` (0-based) of the script.
std::string expectedPage(int j) {
  if (j < kIntroCount) return strprintf("Cau hoi khoi dau #%d/%d:\n", j + 1, kIntroCount);
  j -= kIntroCount;
  if (j < kStatementCount) return strprintf("Nhan dinh #%d/%d:\n", j + 1, kStatementCount);
  j -= kStatementCount;
  if (j < 2 * kAspirationRankCount) {
    const bool past = j >= kAspirationRankCount;
    return strprintf("NHUNG DAO TAM CAO NHAT #%d/%d:\n", j % kAspirationRankCount + 1, kAspirationRankCount) + "|" +
           (past ? "Doi voi ban trong qua khu TRUOC KIA, dao tam" : "Doi voi ban HIEN TAI, dao tam");
  }
  j -= 2 * kAspirationRankCount;
  const bool past = j >= kTraitRankCount;
  return strprintf("Cac dac tinh can chuyen hoa #%d/%d:\n", j % kTraitRankCount + 1, kTraitRankCount) + "|" +
         (past ? "Doi voi ban trong qua khu TRUOC KIA, dac tinh" : "Doi voi ban HIEN TAI, dac tinh");
}

// The number of script answers that kav3.sav holds; -1 when the file is not
// a complete, clean save of some prefix of the script.
int savedPrefix(const fs::path& dir, const Script& script, std::string& why) {
  if (!fs::exists(dir / "kav3.sav")) return 0;
  const std::string data = readAll(dir / "kav3.sav");
  if (std::count(data.begin(), data.end(), '\n') != 31 || data.back() != '\n') {
    why = "not a complete 31-line file:\n" + data;
    return -1;
  }
  AnswerSheet loaded;
  std::ostringstream messages;
  loadSheet(data, loaded, messages);
  if (!messages.str().empty()) {
    why = "load messages: " + messages.str();
    return -1;
  }
  for (std::size_t j = script.sheets.size(); j-- > 0;) {
    if (loaded == script.sheets[j]) return static_cast<int>(j);
  }
  why = "not a prefix of the script:\n" + data;
  return -1;
}

std::vector<fs::path> leftoverTemporaries(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

TEST(CrashTest, KilledAnywhereKeepsEveryAnswerButTheLastAndResumes) {
  const Script script = makeScript(20210406);
  const int total = static_cast<int>(script.lines.size());
  std::mt19937 rng(4242);
  std::vector<int> killPoints;  // the kill comes while answer k is being handled
  for (int k = 1; k <= total; ++k) killPoints.push_back(k);
  std::shuffle(killPoints.begin(), killPoints.end(), rng);
  killPoints.resize(60);
  std::sort(killPoints.begin(), killPoints.end());
  std::uniform_int_distribution<int> delayMicros(0, 20000);

  const auto dir = makeTempDir("crash");
  int saved = 0;
  int lostLast = 0;
  auto child = std::make_unique<Child>(dir);
  for (const int k : killPoints) {
    // Everything up to answer k-1 is typed and known to be saved...
    std::string why;
    for (int j = saved; j < k - 1; ++j) child->write(script.lines[j] + "\n");
    ASSERT_TRUE(child->waitUntil([&] { return savedPrefix(dir, script, why) == k - 1; }))
        << "kill point " << k << ": " << why << child->output();
    // ...then answer k is typed and the program killed at a random moment.
    child->write(script.lines[k - 1] + "\n");
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayMicros(rng));
    while (std::chrono::steady_clock::now() < until) {
    }
    child->killNow();

    saved = savedPrefix(dir, script, why);
    ASSERT_TRUE(saved == k - 1 || saved == k) << "kill point " << k << ": " << why;
    lostLast += saved == k - 1;

    child = std::make_unique<Child>(dir);
    if (saved == total) break;
    const std::string expected = expectedPage(saved);
    const std::string header = expected.substr(0, expected.find('|'));
    const std::string prompt = expected.find('|') == std::string::npos ? "" : expected.substr(expected.find('|') + 1);
    const std::string start = saved == 0 ? "" : std::string(kResumeNotice);
    ASSERT_TRUE(child->waitUntil([&] {
      const auto at = child->output().find(start + header);
      return at != std::string::npos && child->output().find(prompt, at) != std::string::npos;
    })) << "restart after kill point "
        << k << " with " << saved << " answers saved:\n"
        << child->output();
  }
  if (saved < total) {
    for (int j = saved; j < total; ++j) child->write(script.lines[j] + "\n");
    ASSERT_TRUE(child->waitUntil([&] {
      return child->output().find("LUU Y: Da tao tep luu kav3.sav\n") != std::string::npos;
    })) << child->output();
  }
  child->closeInput();
  EXPECT_EQ(child->waitForExit(), 0);
  std::string why;
  EXPECT_EQ(savedPrefix(dir, script, why), total) << why;
  // A kill in the middle of a save leaves a temporary file; the next start
  // removes it.
  EXPECT_TRUE(leftoverTemporaries(dir).empty());
  RecordProperty("kills_that_lost_the_answer_in_flight", lostLast);
  fs::remove_all(dir);
}

// Two answers typed where no save can succeed: each gets the error line, the
// interview goes on to question 3, and the program ends normally.
void expectInterviewGoesOnWithoutSaving(Child& child) {
  child.write("Nguyen Van A\nHa Noi\n");
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0) << child.output();
  const std::string& out = child.output();
  const auto firstError = out.find(kAutosaveError);
  ASSERT_NE(firstError, std::string::npos) << out;
  EXPECT_NE(out.find(kAutosaveError, firstError + 1), std::string::npos) << out;
  EXPECT_NE(out.find("Cau hoi khoi dau #3/27:\n"), std::string::npos) << out;
}

TEST(CrashTest, SaveFileThatIsADirectoryReportsAndGoesOn) {
  const auto dir = makeTempDir("savedir");
  fs::create_directory(dir / "kav3.sav");
  fs::create_directory(dir / "kav3.sav" / "inside");
  Child child(dir);
  expectInterviewGoesOnWithoutSaving(child);
  EXPECT_TRUE(fs::is_directory(dir / "kav3.sav" / "inside"));
  EXPECT_TRUE(leftoverTemporaries(dir).empty());
  fs::remove_all(dir);
}

TEST(CrashTest, DeletedWorkingDirectoryReportsAndGoesOn) {
  const auto dir = makeTempDir("gonedir");
  Child child(dir, {.removeWorkingDirectory = true, .fileSizeLimit = {}});
  expectInterviewGoesOnWithoutSaving(child);
  EXPECT_FALSE(fs::exists(dir));
}

void expectFullDiskKeepsTheSave(const fs::path& dir, const ChildSetup& setup) {
  const std::string before = twoAnswerSave();
  test::writeAll(dir / "kav3.sav", before);
  Child child(dir, setup);
  child.write("1990\n12\n");
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0) << child.output();
  const std::string& out = child.output();
  EXPECT_NE(out.find(std::string(kResumeNotice) + "Cau hoi khoi dau #3/27:\n"), std::string::npos) << out;
  const auto firstError = out.find(kAutosaveError);
  ASSERT_NE(firstError, std::string::npos) << out;
  EXPECT_NE(out.find(kAutosaveError, firstError + 1), std::string::npos) << out;
  EXPECT_NE(out.find("Cau hoi khoi dau #5/27:\n"), std::string::npos) << out;
  EXPECT_EQ(readAll(dir / "kav3.sav"), before);
  EXPECT_TRUE(leftoverTemporaries(dir).empty());
}

TEST(CrashTest, FileSizeLimitKeepsTheSaveAndGoesOn) {
  const auto dir = makeTempDir("fsize");
  // Smaller than a save file: every save fails part way through its write.
  expectFullDiskKeepsTheSave(dir, {.fileSizeLimit = 64});
  fs::remove_all(dir);
}

TEST(CrashTest, FullDiskKeepsTheSaveAndGoesOn) {
  const auto dir = makeTempDir("fulldisk");
  if (::mount("kav3test", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  struct Unmount {
    fs::path dir;
    ~Unmount() {
      ::umount2(dir.c_str(), MNT_DETACH);
      fs::remove_all(dir);
    }
  } unmount{dir};
  test::writeAll(dir / "kav3.sav", twoAnswerSave());
  {
    // Fills every block that is left.
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  fs::remove(dir / "kav3.sav");
  expectFullDiskKeepsTheSave(dir, {});
}

struct StdinCase {
  const char* name;
  std::string input;
  std::string outputEnd;  // the prompt that was waiting when input ended
};

TEST(CrashTest, EndOfInputAtEveryKindOfPromptExitsWithZero) {
  const StdinCase cases[] = {
      {"intro", "", "Nhap day du ho ten: "},
      {"intro after a partial line", "Nguyen", "Nhap " + std::string(introPrompts[1]) + ": "},
      {"statement present", "part 2\n", "Nhap cach nhan dinh ap dung cho ban HIEN TAI (1-7): "},
      {"statement past", "part 2\n3\n", "Nhap cach nhan dinh ap dung cho ban trong qua khu TRUOC KIA (1-7): "},
      {"aspiration present", "part 3\n", "Doi voi ban HIEN TAI, dao tam nao o tren duoc ap dung nhieu nhat (1-14): "},
      {"aspiration past", "part 3\n~z\n1\n",
       "Doi voi ban trong qua khu TRUOC KIA, dao tam nao o tren duoc ap dung nhieu nhat (1-14): "},
      {"trait present", "part 4\n", "Doi voi ban HIEN TAI, dac tinh nao o tren ap dung nhieu nhat (1-28): "},
      {"trait past", "part 4\n~z\n1\n",
       "Doi voi ban trong qua khu TRUOC KIA, dac tinh nao o tren ap dung nhieu nhat (1-28): "},
      {"review wait after the results", "~/4\nlatest\n", "khoi chuong trinh.\n"},
      {"review wait after exit", "~x\n", "khoi chuong trinh.\n"},
      {"after help", "help\n", "Nhap day du ho ten: "},
      {"after restart", "Ten\nrestart\n", "Nhap day du ho ten: "},
  };
  for (const auto& c : cases) {
    const auto dir = makeTempDir("eofkinds");
    const auto run = runKav3(dir, c.input);
    EXPECT_EQ(run.exitStatus, 0) << c.name;
    EXPECT_TRUE(run.output.ends_with(c.outputEnd)) << c.name << ":\n" << run.output.substr(run.output.size() - 300);
    fs::remove_all(dir);
  }
}

TEST(CrashTest, ClosedStandardInputExitsWithZero) {
  const auto dir = makeTempDir("closedstdin");
  for (const bool withSave : {false, true}) {
    if (withSave) test::writeAll(dir / "kav3.sav", twoAnswerSave());
    Child child(dir, {.closeStdin = true, .removeWorkingDirectory = false, .fileSizeLimit = {}});
    EXPECT_EQ(child.waitForExit(), 0) << child.output();
    EXPECT_TRUE(child.output().ends_with("Nhap " + std::string(introPrompts[withSave ? 2 : 0]) + ": "))
        << child.output();
  }
  EXPECT_EQ(readAll(dir / "kav3.sav"), twoAnswerSave());
  fs::remove_all(dir);
}

TEST(CrashTest, RandomBinaryInputExitsWithZero) {
  std::mt19937 rng(99);
  for (int run = 0; run < 6; ++run) {
    std::string noise(16384, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    const auto dir = makeTempDir("noise");
    const auto result = runKav3(dir, noise);
    EXPECT_EQ(result.exitStatus, 0) << "run " << run;
    if (fs::exists(dir / "kav3.sav")) {
      AnswerSheet loaded;
      std::ostringstream messages;
      loadSheet(readAll(dir / "kav3.sav"), loaded, messages);
      EXPECT_EQ(messages.str(), "") << "run " << run;
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace kav3
