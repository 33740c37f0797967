// The journal on the student's machine: what is kept reads back whole; the file is the
// student's alone; a damaged, foreign or later journal is set aside, never overwritten.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <mutex>

#include <filesystem>
#include <fstream>

#include "shell/journal/JournalWriter.h"
#include "shell/journal/SqliteJournal.h"

namespace journal {
namespace {

namespace fs = std::filesystem;

Attempt sampleAttempt() {
  Attempt attempt;
  attempt.id = "6f1c2a4e-0000-4000-8000-000000000001";
  attempt.course = "/course/";
  attempt.part = "test";
  attempt.learner = {"ivanova", "Иванова Мария", "9Б"};
  attempt.startedAt = "2027-01-03T10:00:00Z";
  attempt.completion = "incomplete";
  attempt.scoreRaw = 1;
  attempt.scoreMax = 26;
  Interaction answer;
  answer.id = "q1";
  answer.type = "choice";
  answer.description = "{lang=ru}Почему метан — тетраэдр?";
  answer.learnerResponse = "b";
  answer.correctResponses = {"b"};
  answer.result = "correct";
  answer.latency = "PT12.5S";
  answer.recordedAt = "2027-01-03T10:00:12Z";
  attempt.interactions.push_back(answer);
  return attempt;
}

class SqliteJournalTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("journal-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    file = (folder / "ulix" / "journal.sqlite").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  void writeFile(const std::string& bytes) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::vector<fs::path> setAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
      if (entry.path().filename().string().find("journal.sqlite.") == 0 && entry.path().extension() != ".sqlite-wal") found.push_back(entry.path());
    }
    return found;
  }

  fs::path folder;
  std::string file;
};

TEST_F(SqliteJournalTest, AnAttemptReadsBackAsItWasLastKept) {
  SqliteJournal journal(file);
  ASSERT_TRUE(journal.isOpen()) << journal.error();
  Attempt attempt = sampleAttempt();
  ASSERT_TRUE(journal.keep(attempt));
  attempt.interactions.push_back(attempt.interactions[0]);
  attempt.interactions[1].id = "q2";
  attempt.interactions[1].result = "incorrect";
  attempt.endedAt = "2027-01-03T10:20:00Z";
  attempt.completion = "completed";
  ASSERT_TRUE(journal.keep(attempt));

  const std::vector<Attempt> read = journal.attempts();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].learner.name, "Иванова Мария");
  EXPECT_EQ(read[0].learner.group, "9Б");
  EXPECT_EQ(read[0].endedAt, "2027-01-03T10:20:00Z");
  EXPECT_EQ(read[0].completion, "completed");
  EXPECT_EQ(read[0].scoreRaw, 1.0);
  EXPECT_FALSE(read[0].scoreMin);
  ASSERT_EQ(read[0].interactions.size(), 2u);
  EXPECT_EQ(read[0].interactions[0].description, "{lang=ru}Почему метан — тетраэдр?");
  EXPECT_EQ(read[0].interactions[0].correctResponses, std::vector<std::string>{"b"});
  EXPECT_EQ(read[0].interactions[1].result, "incorrect");
  EXPECT_TRUE(journal.notice().empty());
}

TEST_F(SqliteJournalTest, TheFileIsTheStudentsAloneAndWrittenAhead) {
  {
    SqliteJournal journal(file);
    ASSERT_TRUE(journal.keep(sampleAttempt()));
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(fs::path(file).parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0077, 0u);
  }
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  sqlite3_prepare_v2(database, "PRAGMA journal_mode", -1, &mode, nullptr);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(database);
}

// A database of some other program, made with the SQLite library itself.
void makeDatabase(const std::string& file, const char* statements) {
  fs::create_directories(fs::path(file).parent_path());
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  sqlite3_exec(database, statements, nullptr, nullptr, nullptr);
  sqlite3_close(database);
}

TEST_F(SqliteJournalTest, AFileItCannotUseIsSetAsideWithANotice) {
  struct Case {
    const char* name;
    std::function<void(SqliteJournalTest&)> make;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"not a database", [](SqliteJournalTest& test) { test.writeFile(std::string(8192, '\x5A')); }, "damaged"},
      {"another program's", [](SqliteJournalTest& test) { makeDatabase(test.file, "CREATE TABLE grades(x); INSERT INTO grades VALUES (5);"); }, "foreign"},
      {"a later version's", [](SqliteJournalTest& test) {
         makeDatabase(test.file, "PRAGMA application_id=1970042929; CREATE TABLE attempts(id); PRAGMA user_version=99;");
       }, "newer"},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.name);
    fs::remove_all(folder);
    tried.make(*this);
    const auto before = fs::file_size(file);
    SqliteJournal journal(file);
    ASSERT_TRUE(journal.isOpen()) << journal.error();
    EXPECT_TRUE(journal.keep(sampleAttempt()));
    const std::vector<fs::path> aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(aside[0].filename().string().find(tried.kind), std::string::npos) << aside[0];
    EXPECT_EQ(fs::file_size(aside[0]), before) << "the file set aside is as it was";
    EXPECT_NE(journal.notice().find(aside[0].filename().string()), std::string::npos) << journal.notice();
    EXPECT_EQ(journal.attempts().size(), 1u);
  }
}

TEST_F(SqliteJournalTest, AnEmptyFileBecomesAJournalWithoutANotice) {
  writeFile("");
  SqliteJournal journal(file);
  EXPECT_TRUE(journal.keep(sampleAttempt()));
  EXPECT_TRUE(journal.notice().empty());
  EXPECT_TRUE(setAside().empty());
}

TEST_F(SqliteJournalTest, TheWriterKeepsTheNewestStateOfEveryAttempt) {
  std::vector<std::string> notices;
  {
    JournalWriter writer(file, [&notices](const std::string& text) { notices.push_back(text); });
    Attempt attempt = sampleAttempt();
    for (int score = 0; score <= 200; ++score) {
      attempt.scoreRaw = score;
      writer.submit(attempt);
    }
    Attempt other = sampleAttempt();
    other.id = "6f1c2a4e-0000-4000-8000-000000000002";
    writer.submit(other);
    writer.flush();
    attempt.endedAt = "2027-01-03T11:00:00Z";
    writer.submit(attempt);  // written as the writer ends
  }
  SqliteJournal journal(file);
  const std::vector<Attempt> read = journal.attempts();
  ASSERT_EQ(read.size(), 2u);
  const Attempt& first = read[0].id == sampleAttempt().id ? read[0] : read[1];
  EXPECT_EQ(first.scoreRaw, 200.0);
  EXPECT_EQ(first.endedAt, "2027-01-03T11:00:00Z");
  EXPECT_TRUE(notices.empty());
}

// A disk that fills in the middle of a test, made by a limit on the size of the files this
// process writes: the student hears of it, the attempt waits in memory, and it is written
// once there is room again.
TEST_F(SqliteJournalTest, AFullDiskIsToldAndTheAttemptWaitsForRoom) {
  std::vector<std::string> notices;
  std::mutex noticesLock;
  const auto told = [&] {
    std::lock_guard<std::mutex> lock(noticesLock);
    return notices;
  };
  JournalWriter writer(file, [&](const std::string& text) {
    std::lock_guard<std::mutex> lock(noticesLock);
    notices.push_back(text);
  });
  Attempt attempt = sampleAttempt();
  writer.submit(attempt);
  writer.flush();
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = before;
  full.rlim_cur = fs::file_size(file) + 4096;
  setrlimit(RLIMIT_FSIZE, &full);
  for (int index = 0; index < 40; ++index) {
    attempt.interactions.push_back(attempt.interactions[0]);
    attempt.interactions.back().description = std::string(3000, 'x');
  }
  writer.submit(attempt);
  writer.flush();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousSignal);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("урнал"), std::string::npos) << "the journal is named in the notice: " << told()[0];

  attempt.completion = "completed";
  writer.submit(attempt);  // the next change writes what waited
  writer.flush();
  ASSERT_EQ(told().size(), 2u);
  EXPECT_EQ(told()[1], "") << "the trouble has passed";
  SqliteJournal reader(file, SqliteJournal::Opening::Beside);
  ASSERT_EQ(reader.attempts().size(), 1u);
  EXPECT_EQ(reader.attempts()[0].interactions.size(), 41u);
  EXPECT_EQ(reader.attempts()[0].completion, "completed");
}

}  // namespace
}  // namespace journal
