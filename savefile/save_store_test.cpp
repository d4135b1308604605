/*
 * Drives SaveStore against a FakePlatform, an in-memory disk, and checks which files stand where
 * after saves and restarts. A typical test prepares kav3.sav, may let the store read it, changes
 * the disk or makes an operation fail, then compares the returned outcome with platform.files. The
 * order of those steps is the real input: the same bytes are simply replaced when the store has
 * read them, and moved to a backup when it has not. The tables of cases share the fixture's
 * platform, which is reset for each case so that no file or injected failure carries over.
 */
#include "savefile/save_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "savefile/savefile.h"

namespace kav3 {
namespace {

// Expected notice for the ASCII edition and the command "kav3". The backup name goes in twice, as
// the file to look for and as the argument to type.
std::string notice(const std::string& backup) {
  return "LUU Y: Cac cau tra loi cu duoc giu trong tep " + backup + ". Go \"kav3 " + backup + "\" de tiep tuc tu do.\n";
}

// A sheet with a single answer: enough for a restart to need a backup, while different names give
// different save texts that can be told apart on disk.
AnswerSheet answered(const std::string& name) {
  AnswerSheet sheet;
  sheet.introAnswers[0] = name;
  return sheet;
}

class SaveStoreTest : public ::testing::Test {
 protected:
  // Whether `content` is still in some file.
  bool kept(const std::string& content) const {
    // Compares whole contents, so a cut or extended copy does not count as kept.
    for (const auto& [name, data] : platform.files) {
      if (data == content) return true;
    }
    return false;
  }

  // Must be declared before the store, which holds a reference to it: members are built in this
  // order and destroyed in reverse.
  FakePlatform platform;
  SaveStore store{platform};
};

// Each case starts the program its way, lets something happen to kav3.sav,
// then saves once: the earlier test must still be in some file, moved aside
// with a notice when the program did not hold it.
TEST_F(SaveStoreTest, AFileNotHeldIsMovedAsideBeforeItIsReplaced) {
  const std::string earlier = saveSheetText(answered("Tran Thi B"));
  struct Case {
    const char* name;
    std::function<void(FakePlatform&, SaveStore&)> sequence;
    const char* backup;  // where the earlier test goes; nullptr: replaced, as it is held
  };
  const Case cases[] = {
      {"read at start",
       [&](FakePlatform& p, SaveStore& s) {
         p.files["kav3.sav"] = earlier;
         s.load();
       },
       nullptr},
      {"changed on disk since it was read",
       [&](FakePlatform& p, SaveStore& s) {
         // The store holds the empty sheet it read here, so the text put in its place below is
         // unknown to it and must not be replaced.
         p.files["kav3.sav"] = saveSheetText(AnswerSheet{});
         s.load();
         p.files["kav3.sav"] = earlier;
       },
       "kav3.bak"},
      {"appeared after a start without it",
       [&](FakePlatform& p, SaveStore& s) {
         // Loading with no file present makes "missing" the held state, which no longer fits once
         // a file appears.
         s.load();
         p.files["kav3.sav"] = earlier;
       },
       "kav3.bak"},
      {"unreadable at start, readable now",
       [&](FakePlatform& p, SaveStore& s) {
         p.files["kav3.sav"] = earlier;
         // The content stays in the files map and only reading is refused, so the test can still
         // check it. Lifting the refusal afterwards does not make the file held: the store has yet
         // to read it.
         p.unreadable.insert("kav3.sav");
         s.load();
         EXPECT_FALSE(s.save(answered("Nguyen Van A")).saved) << "never touched while unreadable";
         p.unreadable.clear();
       },
       "kav3.bak"},
      {"another file named",
       [&](FakePlatform& p, SaveStore& s) {
         p.files["kav3.sav"] = earlier;
         p.files["kav3.txt"] = "KET QUA\n";
         // A failing ASSERT in here leaves only the lambda; the loop would still go on to the
         // save.
         ASSERT_TRUE(s.loadNamed("kav3.txt"));
       },
       "kav3.bak"},
      {"kav3.sav itself named",
       [&](FakePlatform& p, SaveStore& s) {
         p.files["kav3.sav"] = earlier;
         ASSERT_TRUE(s.loadNamed("kav3.sav"));
       },
       nullptr},
      {"larger than what is read",
       [&](FakePlatform& p, SaveStore& s) {
         // Exceeds the read limit by the length of the earlier text, so it cannot be read whole
         // and is not held. The backup must carry all of it, the padding included.
         p.files["kav3.sav"] = earlier + std::string(kMaxReadBytes, 'x');
         s.load();
       },
       "kav3.bak"},
      {"the first backup names taken",
       [&](FakePlatform& p, SaveStore& s) {
         p.files["kav3.bak"] = "older";
         // This name has no entry in files and is only marked unreadable, yet must count as taken.
         // With 1 and 3 occupied as well, the first free name is kav3-4.bak.
         p.unreadable.insert("kav3-2.bak");
         p.files["kav3-3.bak"] = "oldest";
         // An empty file still loads: the assertion below tests that the optional has a value, not
         // that the text has any length.
         p.files["kav3.txt"] = "";
         p.files["kav3.sav"] = earlier;
         ASSERT_TRUE(s.loadNamed("kav3.txt"));
       },
       "kav3-4.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform = FakePlatform{};
    SaveStore fresh(platform);
    c.sequence(platform, fresh);
    // Looks with count first, because operator[] would create an empty kav3.sav on the fake disk.
    const std::string before = platform.files.count("kav3.sav") ? platform.files["kav3.sav"] : "";
    // A copy taken before the save, so it lists the files that existed then and not the new
    // backup.
    const auto others = platform.files;

    const SaveOutcome first = fresh.save(answered("Nguyen Van A"));
    ASSERT_TRUE(first.saved);
    EXPECT_EQ(platform.files["kav3.sav"], saveSheetText(answered("Nguyen Van A")));
    if (c.backup != nullptr) {
      EXPECT_EQ(platform.files[c.backup], before);
      EXPECT_EQ(first.backups, std::vector<std::string>{c.backup});
    } else {
      EXPECT_TRUE(first.backups.empty());
    }
    // Nothing else was replaced.
    for (const auto& [name, data] : others) {
      if (name != "kav3.sav") {
        EXPECT_EQ(platform.files[name], data) << name;
      }
    }
    // What the program itself wrote is held: the next save just replaces it.
    const SaveOutcome next = fresh.save(answered("Nguyen Van C"));
    ASSERT_TRUE(next.saved);
    EXPECT_TRUE(next.backups.empty());
  }
}

TEST_F(SaveStoreTest, AFileRewrittenRightAfterTheProgramsWriteIsNotHeld) {
  // Another program writes kav3.sav the moment after each save.
  struct Racing : FakePlatform {
    // The real write succeeds and is reported as such; only then is the content swapped. The store
    // must therefore notice that what stands at kav3.sav is not what it wrote. Backups have other
    // paths and pass through unchanged.
    bool writeFileAtomic(const std::string& path, std::string_view data) override {
      const bool ok = FakePlatform::writeFileAtomic(path, data);
      if (path == "kav3.sav") files[path] = "another program\n";
      return ok;
    }
  } racing;
  SaveStore racingStore(racing);
  racingStore.load();
  ASSERT_TRUE(racingStore.save(answered("Nguyen Van A")).saved);
  const SaveOutcome second = racingStore.save(answered("Nguyen Van A"));
  ASSERT_TRUE(second.saved);
  EXPECT_EQ(racing.files["kav3.bak"], "another program\n");
  EXPECT_EQ(second.backups, std::vector<std::string>{"kav3.bak"});
}

TEST_F(SaveStoreTest, AFileThatCannotBeMovedAsideIsNotReplaced) {
  platform.files["kav3.sav"] = "another test\n";
  platform.failRenames.insert("kav3.sav");
  store.load();
  // Without this change the file would be held, and the save would replace it with no need for the
  // rename that fails.
  platform.files["kav3.sav"] = "changed\n";
  const SaveOutcome outcome = store.save(answered("Nguyen Van A"));
  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(platform.files["kav3.sav"], "changed\n");
  EXPECT_TRUE(outcome.backups.empty());
}

// No new file grants the group or others more than a save file whose
// answers it holds: not a backup, not a kav3.sav where the old one was moved
// aside. The user's own bits are never taken away.
TEST_F(SaveStoreTest, NewFilesAreNoWiderThanTheFilesTheirAnswersCameFrom) {
  struct Case {
    const char* name;
    std::function<void(FakePlatform&, SaveStore&)> sequence;
    const char* file;   // the new file
    unsigned expected;  // the permissions asked for it
  };
  // The expected value is 0700 plus the group and others bits of the file read: 0600 has none and
  // gives 0700, 0040 gives 0740. With nothing read, the limit stays at 0777.
  const Case cases[] = {
      {"kav3.sav private, restart",
       [](FakePlatform& p, SaveStore& s) {
         p.files["kav3.sav"] = saveSheetText(answered("Tran Thi B"));
         p.modes["kav3.sav"] = 0600;
         s.load();
         // Deletes kav3.sav, so the save below creates a new file; the limit taken from the old
         // one has to outlast it in the store.
         s.setAsideForRestart(answered("Tran Thi B"));
         s.save(answered("Pham Thi D"));
       },
       "kav3.sav", 0700},
      {"a file of group reading named, kav3.sav moved aside",
       [](FakePlatform& p, SaveStore& s) {
         p.files["mine.sav"] = saveSheetText(answered("Tran Thi B"));
         p.modes["mine.sav"] = 0040;
         p.files["kav3.sav"] = "another test\n";
         s.loadNamed("mine.sav");
         s.save(answered("Tran Thi B"));
       },
       "kav3.sav", 0740},
      {"kav3.sav without any permission is not read: it narrows nothing",
       [](FakePlatform& p, SaveStore& s) {
         p.unreadable.insert("kav3.sav");
         p.modes["kav3.sav"] = 0;
         s.load();
         s.setAsideForRestart(answered("Pham Thi D"));
       },
       "kav3.bak", 0777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform = FakePlatform{};
    SaveStore fresh(platform);
    c.sequence(platform, fresh);
    EXPECT_EQ(platform.newPermissions[c.file], c.expected);
  }
}

// No case calls load first: the restart has to judge kav3.sav by what is on disk at that moment.
TEST_F(SaveStoreTest, RestartKeepsTheSheetAndClearsKav3SavAway) {
  const AnswerSheet sheet = answered("Nguyen Van A");
  const std::string text = saveSheetText(sheet);
  struct Case {
    const char* name;
    std::function<void(FakePlatform&)> disk;  // kav3.sav as the restart finds it
    std::vector<const char*> notices;         // backups announced, in order
    const char* kav3sav;                      // what stays at kav3.sav, or nullptr
  };
  const Case cases[] = {
      {"the same answers on disk", [&](FakePlatform& p) { p.files["kav3.sav"] = text; }, {"kav3.bak"}, nullptr},
      {"the same answers with CR LF",
       [&](FakePlatform& p) {
         std::string crlf;
         // Turns each LF into CR LF. Such a file is expected to count as the same answers, so no
         // second backup is announced, unlike for the other answers below.
         for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
         p.files["kav3.sav"] = crlf;
       },
       {"kav3.bak"},
       nullptr},
      {"other answers on disk",
       [](FakePlatform& p) { p.files["kav3.sav"] = "another test\n"; },
       {"kav3.bak", "kav3-2.bak"},
       nullptr},
      {"no kav3.sav", [](FakePlatform&) {}, {"kav3.bak"}, nullptr},
      {"kav3.sav unreadable",
       [](FakePlatform& p) {
         // The result is still Done although this file stays: the sheet is safe in its backup, and
         // a file that cannot be read does not block the restart.
         p.files["kav3.sav"] = "locked\n";
         p.unreadable.insert("kav3.sav");
       },
       {"kav3.bak"},
       "locked\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigns into the same object, so the store's reference stays valid. The store itself is not
    // rebuilt and brings its state from the previous case.
    platform = FakePlatform{};
    c.disk(platform);
    const std::string before = platform.files.count("kav3.sav") ? platform.files["kav3.sav"] : "";
    const RestartOutcome outcome = store.setAsideForRestart(sheet);
    ASSERT_EQ(outcome.result, RestartResult::Done);
    EXPECT_EQ(outcome.backups, std::vector<std::string>(c.notices.begin(), c.notices.end()));
    EXPECT_EQ(platform.files["kav3.bak"], text);
    if (c.notices.size() > 1) {
      EXPECT_EQ(platform.files["kav3-2.bak"], before);
    }
    EXPECT_EQ(platform.files.count("kav3.sav") != 0, c.kav3sav != nullptr);
    if (c.kav3sav != nullptr) {
      EXPECT_EQ(platform.files["kav3.sav"], c.kav3sav);
    }
  }
}

TEST_F(SaveStoreTest, RestartWithoutAnswersWritesNoBackupAndKeepsOtherAnswers) {
  platform.files["kav3.sav"] = saveSheetText(AnswerSheet{});
  // The bytes on disk equal the text of the empty sheet in memory, so deleting them loses nothing.
  const RestartOutcome deleted = store.setAsideForRestart(AnswerSheet{});
  ASSERT_EQ(deleted.result, RestartResult::Done);
  EXPECT_EQ(platform.files.size(), 0u) << "an empty sheet on disk is simply deleted";
  EXPECT_TRUE(deleted.backups.empty());

  platform.files["kav3.sav"] = "another test\n";
  const RestartOutcome moved = store.setAsideForRestart(AnswerSheet{});
  ASSERT_EQ(moved.result, RestartResult::Done);
  // Comparing the whole map shows that kav3.sav is gone and that the empty sheet got no backup.
  // The moved text is not a valid save file, but is kept all the same.
  EXPECT_EQ(platform.files, (std::map<std::string, std::string>{{"kav3.bak", "another test\n"}}));
  EXPECT_EQ(moved.backups, std::vector<std::string>{"kav3.bak"});
}

TEST_F(SaveStoreTest, RestartIsRefusedWhenTheAnswersCannotBeKept) {
  platform.files["kav3.sav"] = "another test\n";
  // Only this name refuses writes. The restart must give up there rather than try kav3-2.bak, and
  // must leave kav3.sav alone.
  platform.failWrites.insert("kav3.bak");
  const RestartOutcome none = store.setAsideForRestart(answered("Nguyen Van A"));
  EXPECT_EQ(none.result, RestartResult::NoBackup);
  EXPECT_EQ(platform.files, (std::map<std::string, std::string>{{"kav3.sav", "another test\n"}}));
  EXPECT_TRUE(none.backups.empty());

  // The backup is written, but kav3.sav can be neither moved nor deleted:
  // the backup alone keeps these answers on disk, and is announced.
  platform.failWrites.clear();
  // The file differs from the sheet, so it has to be moved rather than deleted, and that is the
  // step that fails.
  platform.failRenames.insert("kav3.sav");
  const RestartOutcome stays = store.setAsideForRestart(answered("Nguyen Van A"));
  EXPECT_EQ(stays.result, RestartResult::SaveFileStays);
  EXPECT_EQ(platform.files["kav3.sav"], "another test\n");
  EXPECT_TRUE(kept(saveSheetText(answered("Nguyen Van A"))));
  EXPECT_EQ(stays.backups, std::vector<std::string>{"kav3.bak"});

  // kav3.sav holds these very answers and cannot be deleted (a sticky
  // directory): the backup would be a copy, and is neither kept nor named.
  platform = FakePlatform{};
  platform.files["kav3.sav"] = saveSheetText(answered("Nguyen Van A"));
  // Identical bytes lead to deletion, not a move. Only removing kav3.sav fails, so the fresh
  // backup can still be taken back.
  platform.failRemoves.insert("kav3.sav");
  const RestartOutcome copy = store.setAsideForRestart(answered("Nguyen Van A"));
  EXPECT_EQ(copy.result, RestartResult::SaveFileStays);
  EXPECT_TRUE(copy.backups.empty());
  EXPECT_EQ(platform.files,
            (std::map<std::string, std::string>{{"kav3.sav", saveSheetText(answered("Nguyen Van A"))}}));
}

TEST(SaveStoreBackupNoticesTest, EachBackupIsNamedOnALineOfItsOwn) {
  EXPECT_EQ(backupNotices({"kav3.bak", "kav3-2.bak"}, "kav3", Edition::Ascii),
            notice("kav3.bak") + notice("kav3-2.bak"));
  // No backups give an empty string, with no heading or stray line end.
  EXPECT_EQ(backupNotices({}, "kav3", Edition::Ascii), "");
  // The program as the person started it.
  EXPECT_NE(backupNotices({"kav3.bak"}, "./build/kav3", Edition::Ascii).find("Go \"./build/kav3 kav3.bak\""),
            std::string::npos);
}

}  // namespace
}  // namespace kav3
