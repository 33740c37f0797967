// The journal on the school's PostgreSQL server, against a real server of the test's own:
// the roles' rules hold in the database whatever connects; a server that goes away in the
// middle of an attempt loses nothing and doubles nothing; a class at once is all there.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PrivateCluster.h"
#include "shell/journal/JournalWriter.h"
#include "shell/journal/ScormRuntime.h"
#include "shell/journal/ServerJournal.h"

namespace journal {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> classOf(int size) {
  std::vector<std::string> names;
  for (int number = 1; number <= size; ++number) {
    std::string name = std::to_string(number);
    names.push_back(name.insert(0, 1, 's'));
  }
  return names;
}

// One statement as a role: whether it succeeded, and its first value or the count of rows it changed.
struct Outcome {
  bool succeeded;
  std::string value;
};

Outcome as(const PrivateCluster& cluster, const std::string& role, const std::string& sql) {
  PGconn* server = PQconnectdb(cluster.connectionFor(role).c_str());
  PGresult* result = PQexec(server, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  Outcome outcome{status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK, ""};
  if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) outcome.value = PQgetvalue(result, 0, 0);
  else if (status == PGRES_COMMAND_OK) outcome.value = PQcmdTuples(result);
  PQclear(result);
  PQfinish(server);
  return outcome;
}

Attempt attemptOf(const std::string& id, const std::string& learner) {
  Attempt attempt;
  attempt.id = id;
  attempt.course = "/usr/lib/ulix/";
  attempt.part = "test";
  attempt.learner = {learner, "Ученик " + learner, "9Б"};
  attempt.startedAt = "2027-01-03T10:00:00Z";
  attempt.completion = "incomplete";
  Interaction answer;
  answer.id = "q1";
  answer.type = "choice";
  answer.learnerResponse = "a";
  answer.result = "correct";
  answer.recordedAt = "2027-01-03T10:00:10Z";
  attempt.interactions.push_back(answer);
  return attempt;
}

class ServerJournalTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> students = classOf(30);
    students.insert(students.end(), {"ivanova", "petrov"});
    cluster = new PrivateCluster(students, {"teacher"});
  }
  static void TearDownTestSuite() {
    delete cluster;
    cluster = nullptr;
  }
  void SetUp() override {
    if (!cluster->failure().empty()) GTEST_SKIP() << cluster->failure();
    cluster->administer("TRUNCATE ulix.answers, ulix.attempts");
    folder = fs::temp_directory_path() / ("server-journal-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string count(const std::string& what) const { return cluster->administer("SELECT count(*) FROM " + what); }

  // Waits for the server to hold what the condition expects, as the shells send on their own.
  bool eventually(const std::function<bool()>& condition, int seconds = 30) const {
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
  }

  static PrivateCluster* cluster;
  fs::path folder;
};

PrivateCluster* ServerJournalTest::cluster = nullptr;

const char* const attemptA = "11111111-1111-4111-8111-111111111111";

TEST_F(ServerJournalTest, AStudentWritesAndReadsOnlyTheirOwnAndNothingOnceEnded) {
  ServerJournal ivanova(cluster->connectionFor("ivanova"));
  Attempt attempt = attemptOf(attemptA, "ivanova");
  ASSERT_EQ(ivanova.send(attempt), ServerJournal::Sent::Done) << ivanova.error();
  EXPECT_EQ(cluster->administer("SELECT owner FROM ulix.attempts"), "ivanova\n") << "the server names the owner";

  // Another student sees nothing of it and can change nothing of it, by the shell or by hand.
  EXPECT_EQ(as(*cluster, "petrov", "SELECT count(*) FROM ulix.attempts").value, "0");
  EXPECT_EQ(as(*cluster, "petrov", "SELECT count(*) FROM ulix.answers").value, "0");
  EXPECT_EQ(as(*cluster, "petrov", std::string("UPDATE ulix.attempts SET score_raw = 0 WHERE id = '") + attemptA + "'").value, "0");
  ServerJournal petrov(cluster->connectionFor("petrov"));
  Attempt forged = attemptOf(attemptA, "petrov");
  forged.scoreRaw = 26;
  EXPECT_EQ(petrov.send(forged), ServerJournal::Sent::Refused);
  EXPECT_EQ(petrov.send(attemptOf("22222222-2222-4222-8222-222222222222", "ivanova")), ServerJournal::Sent::Refused)
      << "nobody reports as another student";
  Attempt named = attemptOf("33333333-3333-4333-8333-333333333333", "petrov/9Б/Петров Пётр");
  EXPECT_EQ(petrov.send(named), ServerJournal::Sent::Done) << "a student named on the role's own shared account";
  cluster->administer("DELETE FROM ulix.answers WHERE attempt_id = '33333333-3333-4333-8333-333333333333'; "
                      "DELETE FROM ulix.attempts WHERE id = '33333333-3333-4333-8333-333333333333'");
  EXPECT_FALSE(as(*cluster, "petrov", "INSERT INTO ulix.attempts (id, owner, course, part, learner_id, learner_name, learner_group, "
                                      "started_at, completion, success, lesson_status) VALUES (gen_random_uuid(), 'ivanova', '', 'test', "
                                      "'ivanova', '', '', now(), 'unknown', 'unknown', '')").succeeded)
      << "nobody writes an attempt in another's name";

  // The attempt ends; after that not even its owner changes it or adds to it.
  attempt.endedAt = "2027-01-03T10:30:00Z";
  attempt.completion = "completed";
  ASSERT_EQ(ivanova.send(attempt), ServerJournal::Sent::Done) << ivanova.error();
  EXPECT_EQ(as(*cluster, "ivanova", std::string("UPDATE ulix.attempts SET score_raw = 26 WHERE id = '") + attemptA + "'").value, "0");
  EXPECT_EQ(as(*cluster, "ivanova", std::string("UPDATE ulix.answers SET result = 'correct' WHERE attempt_id = '") + attemptA + "'").value, "0");
  EXPECT_FALSE(as(*cluster, "ivanova", std::string("INSERT INTO ulix.answers (attempt_id, position, interaction_id, answered_at) VALUES ('") +
                                           attemptA + "', 5, 'q6', now())").succeeded);
  attempt.scoreRaw = 26;
  EXPECT_EQ(ivanova.send(attempt), ServerJournal::Sent::Done) << "sending an ended attempt again is no change";
  EXPECT_EQ(cluster->administer("SELECT coalesce(score_raw, -1) FROM ulix.attempts"), "-1\n");

  // The teacher reads everything and writes nothing.
  EXPECT_EQ(as(*cluster, "teacher", "SELECT count(*) FROM ulix.answers").value, "1");
  EXPECT_FALSE(as(*cluster, "teacher", "DELETE FROM ulix.attempts").succeeded);
}

// A student's shell: the interface the pages call, the journal on the machine, the server.
class StudentShell {
 public:
  StudentShell(const fs::path& folder, const std::string& login, const std::string& server)
      : writer_((folder / (login + ".sqlite")).string(), nullptr, server),
        runtime_("/usr/lib/ulix/", Learner{login, "Ученик " + login, "9Б"}, [this](const Attempt& attempt) { writer_.submit(attempt); }) {}

  void call(const std::string& function, const std::string& argument = "", const std::string& value = "") {
    runtime_.call(ScormCall{std::to_string(page_), true, "test", function, argument, value});
  }
  void openPage() {
    ++page_;
    call("Initialize");
  }
  // One answer as the self-test gives it, each on a page of its own.
  void answer(int number) {
    openPage();
    const std::string prefix = "cmi.interactions." + std::to_string(number - 1) + ".";
    call("SetValue", prefix + "id", "q" + std::to_string(number));
    call("SetValue", prefix + "type", "choice");
    call("SetValue", prefix + "learner_response", "b");
    call("SetValue", prefix + "result", number % 3 == 0 ? "incorrect" : "correct");
    call("SetValue", "cmi.score.raw", std::to_string(number));
    call("Commit");
  }
  void finish() {
    openPage();
    call("SetValue", "cmi.completion_status", "completed");
    call("SetValue", "cmi.exit", "normal");
    call("Terminate");
  }
  void flush() { writer_.flush(); }

 private:
  JournalWriter writer_;
  ScormRuntime runtime_;
  int page_ = 0;
};

TEST_F(ServerJournalTest, AServerThatGoesAwayMidAttemptGetsEveryAnswerOnceItIsBack) {
  StudentShell shell(folder, "ivanova", cluster->connectionFor("ivanova"));
  for (int number = 1; number <= 5; ++number) shell.answer(number);
  ASSERT_TRUE(eventually([&] { return count("ulix.answers") == "5\n"; })) << count("ulix.answers");
  ASSERT_TRUE(cluster->stop());
  for (int number = 6; number <= 10; ++number) shell.answer(number);
  shell.flush();  // on the machine, while the server is away
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(cluster->start());
  shell.finish();
  EXPECT_TRUE(eventually([&] { return count("ulix.attempts WHERE ended_at IS NOT NULL") == "1\n"; }));
  EXPECT_EQ(count("ulix.attempts"), "1\n");
  EXPECT_EQ(count("ulix.answers"), "10\n");
  EXPECT_EQ(cluster->administer("SELECT string_agg(interaction_id, ',' ORDER BY position) FROM ulix.answers"),
            "q1,q2,q3,q4,q5,q6,q7,q8,q9,q10\n");
  EXPECT_EQ(cluster->administer("SELECT score_raw FROM ulix.attempts"), "10\n");
}

TEST_F(ServerJournalTest, AClassAnsweringTheWholeTestAtOnceIsAllThereOnce) {
  const std::vector<std::string> students = classOf(30);
  std::vector<std::thread> lessons;
  for (const std::string& student : students) {
    lessons.emplace_back([this, student] {
      StudentShell shell(folder, student, cluster->connectionFor(student));
      for (int number = 1; number <= 26; ++number) shell.answer(number);
      shell.finish();
      shell.flush();
      // The shell stays open until the server has its attempt, as a student's does at the end of a lesson.
      eventually([&] { return as(*cluster, student, "SELECT count(*) FROM ulix.attempts WHERE ended_at IS NOT NULL").value == "1"; });
    });
  }
  for (std::thread& lesson : lessons) lesson.join();
  EXPECT_EQ(count("ulix.attempts WHERE ended_at IS NOT NULL"), "30\n");
  EXPECT_EQ(count("ulix.answers"), std::to_string(30 * 26) + "\n");
  EXPECT_EQ(cluster->administer("SELECT count(*) FROM (SELECT owner FROM ulix.attempts a JOIN ulix.answers ON attempt_id = a.id "
                                "GROUP BY owner HAVING count(*) = 26 AND min(a.learner_id) = owner) full_tests"),
            "30\n");
}

TEST(ServerJournalSettingTest, AServiceNameOrAConnectionString) {
  EXPECT_EQ(ServerJournal::connectionOf("ulix"), "service=ulix");
  EXPECT_EQ(ServerJournal::connectionOf("host=db dbname=ulix"), "host=db dbname=ulix");
  EXPECT_EQ(ServerJournal::connectionOf("postgresql://db/ulix"), "postgresql://db/ulix");
}

}  // namespace
}  // namespace journal
