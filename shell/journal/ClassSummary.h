#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell/journal/Attempt.h"

namespace journal {

// Which attempts the teacher looks at: of a class, of a student, begun within a time; empty
// is any.
struct AttemptFilter {
  std::string group;
  std::string learnerId;
  std::string from;  // the first and the last moment, in UTC as the journal keeps the times:
  std::string to;    // YYYY-MM-DDThh:mm:ssZ

  bool admits(const Attempt& attempt) const;
};

// The teacher's boundaries of the marks, as shares of the right answers: «5» from `five`
// on, «4» from `four`, «3» from `three`, «2» below.
struct MarkBoundaries {
  double five = 0.9;
  double four = 0.7;
  double three = 0.5;
};

// The share of the attempt's right answers: its scaled score, else raw of max, else right
// of answered; none for an attempt without answers or score.
std::optional<double> shareOf(const Attempt& attempt);
// The mark 2–5 of an attempt, 0 when it has no share.
int markOf(const Attempt& attempt, const MarkBoundaries& boundaries);
// How many attempts got each mark: [0] «2» … [3] «5». Only ended attempts count.
std::array<int, 4> marksOf(const std::vector<const Attempt*>& attempts, const MarkBoundaries& boundaries);
int rightAnswers(const Attempt& attempt);

// One question as a class answered it.
struct QuestionSummary {
  std::string id;
  std::string description;  // the question's text as the page gave it, without its language mark
  int answered = 0;
  int right = 0;
  std::string commonWrong;  // the wrong response chosen most often; empty when none was wrong
  int commonWrongCount = 0;

  double shareRight() const { return answered ? double(right) / answered : 0; }
};

// Every question of the attempts, in the order they were first asked.
std::vector<QuestionSummary> questionsOf(const std::vector<const Attempt*>& attempts);

// The text of a localized string without its {lang=…} mark.
std::string withoutLanguage(const std::string& text);

}  // namespace journal
