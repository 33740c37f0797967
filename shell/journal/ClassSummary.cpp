#include "shell/journal/ClassSummary.h"

#include <map>

namespace journal {

bool AttemptFilter::admits(const Attempt& attempt) const {
  return (group.empty() || attempt.learner.group == group) && (learnerId.empty() || attempt.learner.id == learnerId) &&
         (from.empty() || attempt.startedAt >= from) && (to.empty() || attempt.startedAt <= to);
}

int rightAnswers(const Attempt& attempt) {
  int right = 0;
  for (const Interaction& answer : attempt.interactions) right += answer.result == "correct";
  return right;
}

std::optional<double> shareOf(const Attempt& attempt) {
  if (attempt.scoreScaled) return *attempt.scoreScaled;
  if (attempt.scoreRaw && attempt.scoreMax && *attempt.scoreMax > attempt.scoreMin.value_or(0)) {
    return (*attempt.scoreRaw - attempt.scoreMin.value_or(0)) / (*attempt.scoreMax - attempt.scoreMin.value_or(0));
  }
  if (attempt.interactions.empty()) return std::nullopt;
  return double(rightAnswers(attempt)) / double(attempt.interactions.size());
}

int markOf(const Attempt& attempt, const MarkBoundaries& boundaries) {
  const std::optional<double> share = shareOf(attempt);
  if (!share) return 0;
  // A share is compared a hair below the boundary, so that 18 of 20 is 0.9 whatever the rounding.
  const double padded = *share + 1e-9;
  return padded >= boundaries.five ? 5 : padded >= boundaries.four ? 4 : padded >= boundaries.three ? 3 : 2;
}

std::array<int, 4> marksOf(const std::vector<const Attempt*>& attempts, const MarkBoundaries& boundaries) {
  std::array<int, 4> counts{};
  for (const Attempt* attempt : attempts) {
    const int mark = attempt->endedAt ? markOf(*attempt, boundaries) : 0;
    if (mark >= 2) ++counts[std::size_t(mark - 2)];
  }
  return counts;
}

std::string withoutLanguage(const std::string& text) {
  if (text.rfind("{lang=", 0) != 0) return text;
  const std::size_t end = text.find('}');
  return end == std::string::npos ? text : text.substr(end + 1);
}

std::vector<QuestionSummary> questionsOf(const std::vector<const Attempt*>& attempts) {
  std::vector<QuestionSummary> questions;
  std::map<std::string, std::size_t> byId;
  std::vector<std::map<std::string, int>> wrongChoices;
  for (const Attempt* attempt : attempts) {
    for (const Interaction& answer : attempt->interactions) {
      auto found = byId.find(answer.id);
      if (found == byId.end()) {
        found = byId.emplace(answer.id, questions.size()).first;
        questions.push_back({answer.id, withoutLanguage(answer.description.value_or("")), 0, 0, {}, 0});
        wrongChoices.emplace_back();
      }
      QuestionSummary& question = questions[found->second];
      if (!answer.result) continue;
      ++question.answered;
      if (answer.result == "correct") ++question.right;
      else if (answer.learnerResponse) ++wrongChoices[found->second][*answer.learnerResponse];
    }
  }
  for (std::size_t index = 0; index < questions.size(); ++index) {
    for (const auto& [response, count] : wrongChoices[index]) {
      if (count > questions[index].commonWrongCount) {
        questions[index].commonWrong = response;
        questions[index].commonWrongCount = count;
      }
    }
  }
  return questions;
}

}  // namespace journal
