#include "interview/interview.h"

#include <array>
#include <climits>
#include <exception>
#include <optional>

#include "common/format.h"
#include "interview/line_reader.h"
#include "interview/listing.h"
#include "interview/prompt_text.h"
#include "interview/usage.h"
#include "report/deliver.h"
#include "savefile/save_store.h"
#include "savefile/savefile.h"
#include "settings.h"

namespace kav3 {

namespace {

// Thrown when standard input ends: the program then stops at once, with
// nothing more printed or saved.
struct EndOfInput {};

constexpr std::array<std::string_view, 5> kPartTitles = {
    "",
    "Phan 1/4: NHUNG CAU HOI MO DAU",
    "Phan 2/4: NHUNG NHAN DINH",
    "Phan 3/4: NHUNG DAO TAM CAO NHAT",
    "Phan 4/4: NHUNG DAC TINH CAN CHUYEN HOA",
};

constexpr std::string_view kInstructions =
    "Hay go cau tra loi cho moi Cau, sau do nhan \"ENTER\". Sau khi tra loi xong Cau cuoi cung, mot cua so se "
    "hien thi ket qua. Neu tra loi sai cau nao do, hay go \"undo\" de quay tro lai Cau hoi do va tra loi lai. "
    "Ban cung co the go \"help\" (tro giup) de co danh sach cac cau lenh khac, ho tro ban xem lai cac cau tra "
    "loi truoc do.";

constexpr std::string_view kSaveFileUnreadable =
    "LOI: Khong doc duoc tep kav3.sav, nen chuong trinh se khong ghi de len tep do. Cac cau tra loi moi chi duoc "
    "giu trong bo nho cho den khi tep duoc sua lai hoac doi ten.\n";

constexpr std::string_view kDirectoryBusy =
    "LOI: Mot bai kiem tra khac dang chay trong thu muc nay. Hay ket thuc no truoc, hoac chay chuong trinh o mot "
    "thu muc khac.\n";

constexpr std::string_view kCannotGoOn =
    "LOI: Chuong trinh khong the tiep tuc vi thieu bo nho hoac tai nguyen he thong. Hay chay lai chuong trinh de "
    "tiep tuc tu lan luu cuoi cung.\n";

// What a restart says about the answers it would otherwise delete.
constexpr std::string_view kAnswersKeptNotice =
    "LUU Y: Cac cau tra loi cu duoc giu trong tep kav3.bak. Go \"kav3 kav3.bak\" de tiep tuc tu do.\n";
constexpr std::string_view kAnswersNotKeptError = "LOI: Khong the giu cac cau tra loi cu trong tep kav3.bak.\n";

constexpr std::string_view kReviewPrompt =
    "Nhan <Enter> de xem lai cau tra loi cua ban tu dau bai kiem tra. Ban cung co the dong cua so nay de thoat "
    "khoi chuong trinh.";

// The literals of the two ranking pages.
struct RankingPage {
  int items;
  std::span<const RankedItem> table;
  const char* header;
  const char* rankedHeading;
  const char* unrankedHeading;
  const char* answeredBefore;
  const char* prompt;
  const char* retain;
  const char* outOfRange;
  const char* taken;
};

const RankingPage kAspirationPage = {
    kAspirationCount,
    aspirations,
    "NHUNG DAO TAM CAO NHAT #%d/%d:\n",
    " Nhung dao tam ban da xep hang:\n",
    "\n Nhung dao tam ban CHUA xep hang:\n",
    "LUU Y: Ban da tra loi dao tam nay truoc day. Ban da chon: #%d\n",
    "Doi voi ban %s, dao tam nao o tren duoc ap dung nhieu nhat (1-%d): ",
    " LUU Y: Giu nguyen cau tra loi cu cho dao tam nay: #%d\n",
    "LOI: Nguyen vong sai. Vui long nhap mot so tu 1 den %d.\n",
    "LOI: Nguyen vong %d da duoc chon. Vui long nhap mot so moi.\n",
};

const RankingPage kTraitPage = {
    kTraitCount,
    traits,
    "Cac dac tinh can chuyen hoa #%d/%d:\n",
    " Cac dac tinh ban da xep hang:\n",
    "\n Cac dac tinh ban CHUA xep hang:\n",
    "LUU Y: Ban da tra loi dac tinh nay truoc day. Ban da chon: #%d\n",
    "Doi voi ban %s, dac tinh nao o tren ap dung nhieu nhat (1-%d): ",
    "NLUU Y: Giu cau tra loi cu cho dac tinh nay: #%d\n",
    "LOI: Dac tinh sai. Vui long nhap mot so tu 1 den %d.\n",
    "LOI: Dac tinh %d da duoc chon. Vui long nhap mot so moi.\n",
};

const char* timeWords(Time t) { return t == Time::Present ? "HIEN TAI" : "trong qua khu TRUOC KIA"; }

}  // namespace

Interview::Interview(Platform& platform, std::istream& in, std::ostream& out)
    : platform_(platform), in_(in), out_(out), console_(out) {}

int Interview::run(const std::vector<std::string>& args) {
  try {
    std::optional<std::string> named;
    if (!args.empty()) {
      named = platform_.readFile(args.front());
      // Only a name that no readable file has is an option or asks for the
      // listing: a file named --help is a save file like any other.
      if (!named) {
        answerArgument(args.front());
        return 0;
      }
    }
    // Two interviews in one directory would overwrite each other's answers.
    if (platform_.lockWorkingDirectory() == LockResult::Busy) {
      out_ << kDirectoryBusy;
      out_.flush();
      return 0;
    }
    // Holding the directory, the interview first clears away what killed
    // saves left behind.
    for (const std::string_view file : {kSaveFileName, kTextReportFileName, kHtmlReportFileName}) {
      platform_.removeStaleTemporaries(std::string(file));
    }
    if (named) {
      loadSheet(*named, sheet_, out_);
      if (saveFileIsUnreadable(platform_)) out_ << kSaveFileUnreadable;
      resume();
    } else {
      freshStart();
    }
    for (;;) questionStep();
  } catch (const EndOfInput&) {
  } catch (const std::exception&) {
    // Out of memory or another resource: the answers stand as last saved.
    return cannotGoOn(out_);
  }
  out_.flush();
  return 0;
}

void Interview::answerArgument(const std::string& arg) {
  if (arg == "--help" || arg == "-h") {
    printUsage(out_);
  } else if (arg == "--version") {
    printVersion(out_);
  } else {
    printContentListing(out_);
  }
  out_.flush();
}

void Interview::freshStart() {
  clearSheet(sheet_);
  out_ << "CHAO MUNG DEN VOI KAV III: VARDELIN PHIEN BAN 3.\n"
       << "Ban quyen bai kiem tra thuoc ve nhom tac gia KAV III.\n"
       << "Phat hanh chuong trinh: " << kVersionDate << ". Lien he: " << settings::kContactEmail << "\n"
       << "Ban dich tieng Viet: " << settings::kPublisherUrl << "\n\n";
  console_.writeParagraphGap(kInstructions);
  if (const auto data = platform_.readFile(std::string(kSaveFileName))) {
    loadSheet(*data, sheet_, out_);
    resume();
    return;
  }
  if (saveFileIsUnreadable(platform_)) out_ << kSaveFileUnreadable;
  pos_.part = 1;
  startPart();
}

void Interview::resume() {
  if (findFirstUnanswered(sheet_, pos_)) {
    out_ << "LUU Y: Ban da hoan thanh tat ca cac cau tra loi. Go \"latest\" de hien thi ket qua cuoi cung.\n";
    startPart();
  } else {
    out_ << "LUU Y: Ban co mot bai kiem tra dang duoc tien hanh. Go \"restart\" neu ban muon bat dau lai.\n";
  }
}

void Interview::startPart() {
  if (pos_.part > 4) {
    out_ << "LOI: Khong the vuot qua Phan 4.\n";
    pos_.part = 4;
  }
  console_.writeHeading(kPartTitles[static_cast<std::size_t>(pos_.part)]);
  if (pos_.part == 3) console_.writeParagraphGap(part3Introduction);
  if (pos_.part == 4) console_.writeParagraphGap(part4Introduction);
  pos_.time = Time::Present;
  pos_.index = 0;
}

void Interview::questionStep() {
  const int size = kPartSizes[static_cast<std::size_t>(pos_.part)];
  if (pos_.index < 0) {
    out_ << "LOI: Khong the sao luu truoc cau hoi so #1.\n";
    pos_.index = 0;
  }
  if (pos_.index >= size) {
    out_ << strprintf("LOI: Khong the chuyen tiep sau cau hoi #%d.\n", size);
    pos_.index = size - 1;
  }
  InputCode code;
  switch (pos_.part) {
    case 1:
      code = askIntroQuestion(pos_.index);
      break;
    case 2:
      code = askStatement(pos_.index);
      break;
    case 3:
      code = askRanking(pos_.index, pos_.time, true);
      break;
    default:
      code = askRanking(pos_.index, pos_.time, false);
      break;
  }
  act(code);
}

void Interview::act(InputCode code) {
  const int size = kPartSizes[static_cast<std::size_t>(pos_.part)];
  switch (code) {
    case InputCode::Answer:
    case InputCode::Redisplay:
      autosaveAndAdvance();
      break;
    case InputCode::Restart:
      setAnswersAside();
      freshStart();
      break;
    case InputCode::ShowResults:
      showResults();
      break;
    case InputCode::Exit:
      reviewWait();
      break;
    case InputCode::EndOfPart:
      pos_.index = size - 2;
      autosaveAndAdvance();
      break;
    case InputCode::Move: {
      // 64-bit sum: a huge count cannot overflow; anything out of range is
      // clamped by the question step by its sign.
      const long long target = static_cast<long long>(pos_.index) + sheet_.navArgument;
      if (target == -1 && pos_.part >= 2) {
        if (pos_.time == Time::Past) {
          pos_.time = Time::Present;
        } else {
          --pos_.part;
          pos_.time = pos_.part >= 3 ? Time::Past : Time::Present;
        }
        pos_.index = kPartSizes[static_cast<std::size_t>(pos_.part)] - 1;
      } else {
        pos_.index = static_cast<int>(target < -2 ? -2 : target > size ? size : target);
      }
      break;
    }
    case InputCode::Goto:
      pos_.index = sheet_.navArgument;
      break;
    case InputCode::GotoPart:
      pos_.part = sheet_.navArgument;
      startPart();
      break;
    case InputCode::Latest:
      if (findFirstUnanswered(sheet_, pos_)) showResults();
      break;
  }
}

// One word would otherwise delete an hour of answers: they are moved to
// kav3.bak, from where "kav3 kav3.bak" resumes. When the move fails the
// restart still deletes them, as asked, and says that no copy exists.
void Interview::setAnswersAside() {
  switch (setSaveFileAside(platform_)) {
    case SetAside::Kept:
      out_ << kAnswersKeptNotice;
      break;
    case SetAside::Deleted:
      out_ << kAnswersNotKeptError;
      break;
    case SetAside::Untouched:
      break;
  }
}

void Interview::saveNow() {
  if (!storeSaveFile(platform_, sheet_)) out_ << "LOI: Khong the tao tep tu dong luu " << kSaveFileName << "!\n";
}

void Interview::autosaveAndAdvance() {
  saveNow();
  ++pos_.index;
  if (pos_.index < kPartSizes[static_cast<std::size_t>(pos_.part)]) return;
  if (pos_.part >= 3 && pos_.time == Time::Present) {
    pos_.time = Time::Past;
    pos_.index = 0;
  } else if (pos_.part < 4) {
    ++pos_.part;
    startPart();
  } else {
    endOfQuestionnaire();
  }
}

void Interview::endOfQuestionnaire() {
  if (findFirstUnanswered(sheet_, pos_)) {
    showResults();
  } else {
    out_ << "LUU Y: Da ket thuc kiem tra nhung mot so cau hoi chua duoc tra loi.\n";
  }
}

void Interview::showResults() {
  deliverResults(sheet_, platform_, out_);
  reviewWait();
}

void Interview::reviewWait() {
  out_ << "\n";
  console_.writeParagraph(kReviewPrompt);
  std::string line;
  readAnswerLine(line);  // a command here does its own work, but moves nothing
  findFirstUnanswered(sheet_, pos_);
}

InputCode Interview::readAnswerLine(std::string& line) {
  out_.flush();
  auto read = readLine(in_, out_);
  if (!read) throw EndOfInput{};
  line = std::move(*read);
  return interpretLine(line, sheet_, rng_, console_);
}

InputCode Interview::askIntroQuestion(int index) {
  std::string& stored = sheet_.introAnswers[static_cast<std::size_t>(index)];
  out_ << strprintf("Cau hoi khoi dau #%d/%d:\n", index + 1, kIntroCount);
  if (!stored.empty()) out_ << "LUU Y: Ban da tra loi cau hoi nay truoc day. Ban da noi: " << stored << "\n";
  std::string line;
  for (;;) {
    out_ << "Nhap " << introPrompts[static_cast<std::size_t>(index)] << ": ";
    const InputCode code = readAnswerLine(line);
    if (code == InputCode::Redisplay) continue;
    if (code != InputCode::Answer) return code;
    if (line.empty() && stored.empty()) {
      out_ << "LOI: Vui long nhap thong tin nao do (ngay ca \"anonymous\" hoac \"unknown\").\n";
      continue;
    }
    break;
  }
  if (!line.empty()) {
    stored = line;
  } else {
    out_ << "LUU Y: Giu cau tra loi cu cho cau hoi nay: " << stored << "\n";
  }
  console_.writeText("\n");
  return InputCode::Answer;
}

InputCode Interview::askStatement(int index) {
  const StatementInfo& info = statements[static_cast<std::size_t>(index)];
  AnswerPair& answer = sheet_.statementAnswers[static_cast<std::size_t>(index)];
  out_ << strprintf("Nhan dinh #%d/%d:\n", index + 1, kStatementCount);
  printPromptText(out_, std::string(info.text), false);
  if (sheet_.infoMode) {
    out_ << "THONG TIN: Cung " << info.ray << typeLetter(info) << generalSuffix(info) << ", "
         << (info.reversed ? "DAO NGUOC" : "thuong") << ", " << (info.skipped ? "NHAY" : "tinh ca") << "\n";
  }
  out_ << "Nhan dinh tren co the la:\n";
  for (int v = 1; v <= kScaleMax; ++v) {
    out_ << "  " << v << ") " << scaleAbbreviations[static_cast<std::size_t>(v)] << ": "
         << scaleLabels[static_cast<std::size_t>(v)] << ".\n";
  }
  auto inScale = [](int v) { return v >= 1 && v <= kScaleMax; };
  for (Time t : {Time::Present, Time::Past}) {
    int& stored = answer.at(t);
    if (stored != 0) {
      out_ << strprintf("LUU Y: Ban da tra loi nhan dinh nay truoc day. Ban da noi: %d (%s)\n", stored,
                        scaleAbbreviations[static_cast<std::size_t>(stored)].data());
    }
    std::string line;
    for (;;) {
      out_ << strprintf("Nhap cach nhan dinh ap dung cho ban %s (1-%d): ", timeWords(t), kScaleMax);
      const InputCode code = readAnswerLine(line);
      if (code == InputCode::Redisplay) continue;
      if (code != InputCode::Answer) return code;
      if (line.empty() && stored != 0) {
        out_ << strprintf("LUU Y: Giu cau tra loi cu cho nhan dinh nay: #%d (%s)\n", stored,
                          scaleAbbreviations[static_cast<std::size_t>(stored)].data());
        break;
      }
      const int n = leadingInteger(line);
      if (t == Time::Present && inScale(n / 10) && inScale(n % 10)) {
        answer.present = n / 10;
        answer.past = n % 10;
        out_ << strprintf("LUU Y: Chi dinh phan ho %d (%s) cho HIEN TAI va phan hoi %d (%s) cho TRUOC KIA.\n",
                          answer.present, scaleAbbreviations[static_cast<std::size_t>(answer.present)].data(),
                          answer.past, scaleAbbreviations[static_cast<std::size_t>(answer.past)].data());
        console_.writeText("\n");
        return InputCode::Answer;
      }
      if (inScale(n)) {
        stored = n;
        break;
      }
      out_ << strprintf("LOI: Phan hoi sai. Vui long nhap mot so tu 1 den %d.\n", kScaleMax);
    }
  }
  console_.writeText("\n");
  return InputCode::Answer;
}

InputCode Interview::askRanking(int index, Time time, bool aspirationsPage) {
  const RankingPage& page = aspirationsPage ? kAspirationPage : kTraitPage;
  std::span<AnswerPair> ranks =
      aspirationsPage ? std::span<AnswerPair>(sheet_.aspirationRanks) : std::span<AnswerPair>(sheet_.traitRanks);
  const int positions = static_cast<int>(ranks.size());
  auto itemText = [&](int number) { return std::string(page.table[static_cast<std::size_t>(number - 1)].text); };

  out_ << strprintf(page.header, index + 1, positions);
  if (index > 0) {
    out_ << page.rankedHeading;
    for (int k = 0; k < index; ++k) {
      const int v = ranks[static_cast<std::size_t>(k)].at(time);
      if (v >= 1) printPromptText(out_, strprintf("#%d (%d): ", k + 1, v) + itemText(v), true);
    }
    out_ << page.unrankedHeading;
  }
  for (int i = 1; i <= page.items; ++i) {
    if (!isRankTaken(ranks, index, i, time)) printPromptText(out_, strprintf("%d: ", i) + itemText(i), true);
  }
  int& stored = ranks[static_cast<std::size_t>(index)].at(time);
  if (stored != 0) out_ << strprintf(page.answeredBefore, stored);
  std::string line;
  for (;;) {
    out_ << strprintf(page.prompt, timeWords(time), page.items);
    const InputCode code = readAnswerLine(line);
    if (code == InputCode::Redisplay) continue;
    if (code != InputCode::Answer) return code;
    if (line.empty() && stored != 0) {
      out_ << strprintf(page.retain, stored);
      break;
    }
    const int n = leadingInteger(line);
    if (n < 1 || n > page.items) {
      out_ << strprintf(page.outOfRange, page.items);
    } else if (isRankTaken(ranks, index, n, time)) {
      out_ << strprintf(page.taken, n);
    } else {
      stored = n;
      break;
    }
  }
  console_.writeText("\n");
  return InputCode::Answer;
}

int cannotGoOn(std::ostream& out) {
  out << kCannotGoOn;
  out.flush();
  return 0;
}

int run(const std::vector<std::string>& args, Platform& platform, std::istream& in, std::ostream& out) {
  Interview interview(platform, in, out);
  return interview.run(args);
}

}  // namespace kav3
