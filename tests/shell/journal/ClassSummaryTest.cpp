// What the teacher's window shows of a class: the marks by the teacher's boundaries, each
// question's share of right answers and its most chosen wrong option, and the CSV export.
#include <gtest/gtest.h>

#include "shell/journal/ClassSummary.h"
#include "shell/journal/CsvTable.h"

namespace journal {
namespace {

Attempt attemptWith(const std::vector<std::pair<const char*, const char*>>& answers, bool ended = true) {
  Attempt attempt;
  attempt.startedAt = "2027-01-03T10:00:00Z";
  attempt.endedAt = ended ? std::optional<std::string>("2027-01-03T10:20:00Z") : std::nullopt;
  int number = 0;
  for (const auto& [response, result] : answers) {
    Interaction answer;
    const std::string numberText = std::to_string(++number);
    answer.id = std::string("q").append(numberText);
    answer.description = std::string("{lang=ru}Вопрос ").append(numberText);
    answer.learnerResponse = response;
    answer.result = result;
    attempt.interactions.push_back(answer);
  }
  return attempt;
}

TEST(ClassSummaryTest, MarksFollowTheTeachersBoundaries) {
  Attempt attempt;
  attempt.scoreMin = 0;
  attempt.scoreMax = 20;
  const MarkBoundaries usual;
  const MarkBoundaries strict{0.95, 0.8, 0.6};
  const std::vector<std::tuple<double, int, int>> cases = {{20, 5, 5}, {18, 5, 4}, {14, 4, 3}, {13, 3, 3}, {10, 3, 2}, {9, 2, 2}, {0, 2, 2}};
  for (const auto& [raw, usualMark, strictMark] : cases) {
    attempt.scoreRaw = raw;
    EXPECT_EQ(markOf(attempt, usual), usualMark) << raw;
    EXPECT_EQ(markOf(attempt, strict), strictMark) << raw;
  }
}

TEST(ClassSummaryTest, AShareComesFromTheScoreElseFromTheAnswers) {
  Attempt scaled;
  scaled.scoreScaled = 0.25;
  scaled.scoreRaw = 3;
  scaled.scoreMax = 4;
  EXPECT_EQ(shareOf(scaled), 0.25);
  EXPECT_EQ(shareOf(attemptWith({{"a", "correct"}, {"b", "incorrect"}})), 0.5);
  EXPECT_FALSE(shareOf(Attempt{}));
}

TEST(ClassSummaryTest, OnlyEndedAttemptsHaveMarks) {
  const Attempt all = attemptWith({{"a", "correct"}, {"a", "correct"}});
  const Attempt half = attemptWith({{"a", "correct"}, {"b", "incorrect"}});
  const Attempt unfinished = attemptWith({{"a", "correct"}}, false);
  EXPECT_EQ(marksOf({&all, &half, &unfinished, &all}, MarkBoundaries{}), (std::array<int, 4>{0, 1, 0, 2}));
}

TEST(ClassSummaryTest, EachQuestionHasItsShareAndItsMostChosenWrongOption) {
  const Attempt first = attemptWith({{"a", "correct"}, {"c", "incorrect"}});
  const Attempt second = attemptWith({{"b", "incorrect"}, {"c", "incorrect"}});
  const Attempt third = attemptWith({{"a", "correct"}, {"d", "incorrect"}});
  const std::vector<QuestionSummary> questions = questionsOf({&first, &second, &third});
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].id, "q1");
  EXPECT_EQ(questions[0].description, "Вопрос 1");
  EXPECT_EQ((std::pair{questions[0].answered, questions[0].right}), (std::pair{3, 2}));
  EXPECT_EQ(questions[0].commonWrong, "b");
  EXPECT_EQ(questions[1].right, 0);
  EXPECT_EQ((std::pair{questions[1].commonWrong, questions[1].commonWrongCount}), (std::pair{std::string("c"), 2}));
}

TEST(ClassSummaryTest, TheFilterTakesClassStudentAndTime) {
  Attempt attempt;
  attempt.learner = {"ivanova", "Иванова Мария", "9Б"};
  attempt.startedAt = "2027-01-03T23:59:00Z";
  EXPECT_TRUE(AttemptFilter{}.admits(attempt));
  EXPECT_TRUE((AttemptFilter{"9Б", "ivanova", "2027-01-03T21:00:00Z", "2027-01-04T20:59:59Z"}.admits(attempt)));
  EXPECT_FALSE((AttemptFilter{"9А", "", "", ""}.admits(attempt)));
  EXPECT_FALSE((AttemptFilter{"", "petrov", "", ""}.admits(attempt)));
  EXPECT_FALSE((AttemptFilter{"", "", "2027-01-04T00:00:00Z", ""}.admits(attempt)));
  EXPECT_FALSE((AttemptFilter{"", "", "", "2027-01-03T23:58:59Z"}.admits(attempt)));
}

TEST(CsvTableTest, ARussianCalcReadsItAsItIs) {
  CsvTable table;
  table.addRow({"Ученик", "Процент", "Заметка"});
  table.addRow({"Иванова; Мария", CsvTable::number(84.615), "=HYPERLINK(\"x\")"});
  table.addRow({"Петров \"Пётр\"", CsvTable::number(50), "-нет-"});
  EXPECT_EQ(table.text(),
            "\xEF\xBB\xBF\"Ученик\";\"Процент\";\"Заметка\"\r\n"
            "\"Иванова; Мария\";84,6;\"'=HYPERLINK(\"\"x\"\")\"\r\n"
            "\"Петров \"\"Пётр\"\"\";50;\"'-нет-\"\r\n");
}

}  // namespace
}  // namespace journal
