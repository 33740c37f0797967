// What the journal costs: the interface thread's part of recording one answer (the page's
// call answered and the attempt handed to the writer), and reading a journal of a school
// year, 10 000 attempts of 26 answers, with the class's summary, as the teacher's window
// does when it opens.
//
//     build/bench/journal/journal_bench                  the figures
//     build/bench/journal/journal_bench --make FILE [N]  writes such a journal (of N attempts), for the window
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "shell/journal/ClassSummary.h"
#include "shell/journal/JournalWriter.h"
#include "shell/journal/ScormRuntime.h"
#include "shell/journal/SqliteJournal.h"

namespace {

namespace fs = std::filesystem;

constexpr int yearOfAttempts = 10000;
constexpr int questions = 26;

journal::Attempt attemptNumber(int number) {
  journal::Attempt attempt;
  attempt.id = journal::randomAttemptId();
  attempt.course = "/usr/lib/ulix/";
  attempt.part = "test";
  const int student = number % 300;
  attempt.learner = {"s" + std::to_string(student), "Ученик номер " + std::to_string(student), std::to_string(5 + student % 7) + "Б"};
  char started[32];
  std::snprintf(started, sizeof started, "2026-%02d-%02dT10:00:00Z", 1 + number % 12, 1 + number % 28);
  attempt.startedAt = started;
  attempt.endedAt = "2026-09-15T10:20:00Z";
  attempt.completion = "completed";
  for (int question = 1; question <= questions; ++question) {
    journal::Interaction answer;
    answer.id = "q" + std::to_string(question);
    answer.type = "choice";
    answer.description = "{lang=ru}Вопрос номер " + std::to_string(question) + " о химической связи и гибридизации орбиталей";
    answer.learnerResponse = std::string(1, char('a' + (number + question) % 4));
    answer.correctResponses = {"a"};
    answer.result = (number + question) % 4 == 0 ? "correct" : "incorrect";
    answer.latency = "PT12.5S";
    answer.timestamp = "2026-09-15T10:05:00";
    answer.recordedAt = "2026-09-15T10:05:00Z";
    attempt.interactions.push_back(answer);
  }
  attempt.scoreRaw = journal::rightAnswers(attempt);
  attempt.scoreMin = 0;
  attempt.scoreMax = questions;
  return attempt;
}

void makeJournal(const std::string& file, int count = yearOfAttempts) {
  fs::remove(file);
  journal::JournalWriter writer(file, nullptr);
  for (int number = 0; number < count; ++number) writer.submit(attemptNumber(number));
}

const std::string& yearJournal() {
  static const std::string file = [] {
    const std::string made = (fs::temp_directory_path() / "ulix-journal-bench.sqlite").string();
    makeJournal(made);
    return made;
  }();
  return file;
}

void readingAYearWithItsSummary(benchmark::State& state) {
  const std::string& file = yearJournal();
  for (auto _ : state) {
    journal::SqliteJournal journal(file, journal::SqliteJournal::Opening::Beside);
    const std::vector<journal::Attempt> attempts = journal.attempts();
    std::vector<const journal::Attempt*> shown;
    for (const journal::Attempt& attempt : attempts) shown.push_back(&attempt);
    benchmark::DoNotOptimize(journal::questionsOf(shown));
    benchmark::DoNotOptimize(journal::marksOf(shown, journal::MarkBoundaries{}));
    state.counters["attempts"] = double(attempts.size());
  }
}
BENCHMARK(readingAYearWithItsSummary)->Unit(benchmark::kMillisecond);

// One answer as the self-test gives it: eight values set, each handed to the writer.
void recordingAnAnswerOnTheInterfaceThread(benchmark::State& state) {
  const std::string file = (fs::temp_directory_path() / "ulix-journal-answer-bench.sqlite").string();
  fs::remove(file);
  journal::JournalWriter writer(file, nullptr);
  journal::ScormRuntime runtime("/usr/lib/ulix/", {"s1", "Ученик", "9Б"}, [&writer](const journal::Attempt& attempt) { writer.submit(attempt); });
  int page = 0;
  int number = 0;
  const auto call = [&](const char* function, const std::string& argument = "", const std::string& value = "") {
    runtime.call(journal::ScormCall{std::to_string(page), true, "test", function, argument, value});
  };
  for (auto _ : state) {
    if (number == questions) {  // a new attempt every 26 answers, as a class does
      ++page;
      call("Initialize");
      call("SetValue", "cmi.exit", "normal");
      call("Terminate");
      number = 0;
    }
    ++page;
    call("Initialize");
    const std::string prefix = "cmi.interactions." + std::to_string(number++) + ".";
    call("SetValue", prefix + "id", "q" + std::to_string(number));
    call("SetValue", prefix + "type", "choice");
    call("SetValue", prefix + "description", "{lang=ru}Почему молекула метана — правильный тетраэдр?");
    call("SetValue", prefix + "learner_response", "b");
    call("SetValue", prefix + "correct_responses.0.pattern", "a");
    call("SetValue", prefix + "result", "incorrect");
    call("SetValue", prefix + "latency", "PT12.5S");
    call("SetValue", "cmi.suspend_data", std::string(600, 'x'));
    call("Commit");
  }
}
BENCHMARK(recordingAnAnswerOnTheInterfaceThread)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--make") == 0) {
    makeJournal(argv[2], argc == 4 ? std::atoi(argv[3]) : yearOfAttempts);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
