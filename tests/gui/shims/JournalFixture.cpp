// Writes the journal of a small class for the teacher's window tests, through the shell's
// own journal: journal_fixture FILE.
//   Иванова Мария (ivanova, 9А): 3 of 4 right, ended;
//   Петров Пётр (petrov, 9А): 1 of 4 right, ended;
//   Сидорова Анна (sidorova, 9Б): 2 answers so far, not ended.
#include <string>

#include "shell/journal/JournalWriter.h"

namespace {

journal::Attempt attemptOf(const char* id, journal::Learner learner, const std::string& choices, bool ended) {
  journal::Attempt attempt;
  attempt.id = id;
  attempt.course = "/usr/lib/ulix/";
  attempt.part = "test";
  attempt.learner = std::move(learner);
  attempt.startedAt = "2027-01-02T09:00:00Z";
  if (ended) attempt.endedAt = "2027-01-02T09:20:00Z";
  attempt.completion = ended ? "completed" : "incomplete";
  int right = 0;
  for (std::size_t index = 0; index < choices.size(); ++index) {
    journal::Interaction answer;
    answer.id = std::string("q").append(std::to_string(index + 1));
    answer.type = "choice";
    answer.learnerResponse = std::string(1, choices[index]);
    answer.correctResponses = {"a"};
    answer.result = choices[index] == 'a' ? "correct" : "incorrect";
    answer.recordedAt = "2027-01-02T09:05:00Z";
    right += choices[index] == 'a';
    attempt.interactions.push_back(answer);
  }
  attempt.scoreRaw = right;
  attempt.scoreMin = 0;
  attempt.scoreMax = 4;
  return attempt;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  journal::JournalWriter writer(argv[1], nullptr);
  writer.submit(attemptOf("00000000-0000-4000-8000-000000000001", {"ivanova", "Иванова Мария", "9А"}, "aaab", true));
  writer.submit(attemptOf("00000000-0000-4000-8000-000000000002", {"petrov", "Петров Пётр", "9А"}, "abcb", true));
  writer.submit(attemptOf("00000000-0000-4000-8000-000000000003", {"sidorova", "Сидорова Анна", "9Б"}, "ab", false));
  return 0;
}
