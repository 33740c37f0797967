// The 1.2 edition of the run-time interface (window.API): its data model's elements, the
// forms of their values and its error codes. Its interactions are written, never read back.
#include <cstdio>
#include <map>

#include "shell/journal/ElementPath.h"
#include "shell/journal/ScormBounds.h"
#include "shell/journal/ScormEdition.h"
#include "shell/journal/ScormValues.h"

namespace journal {

namespace {

using values::oneOf;

enum Code {
  NoError = 0,
  GeneralException = 101,
  InvalidArgument = 201,
  CannotHaveChildren = 202,
  NotAnArray = 203,
  NotInitialized = 301,
  NotImplemented = 401,
  KeywordCannotBeSet = 402,
  ReadOnly = 403,
  WriteOnly = 404,
  IncorrectDataType = 405,
};

const char* const coreFields = "student_id,student_name,lesson_location,credit,lesson_status,entry,score,total_time,lesson_mode,exit,session_time";
const char* const interactionFields = "id,objectives,time,type,correct_responses,weighting,student_response,result,latency";

std::string timespanText(double seconds) {
  const long whole = static_cast<long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04ld:%02ld:%05.2f", whole / 3600, whole / 60 % 60, seconds - static_cast<double>(whole / 60 * 60));
  return text;
}

std::string scoreText(const std::optional<double>& score) { return score ? values::decimalText(*score) : std::string(); }

// A score of 0 to 100, or "" for none.
int setScore(std::optional<double>& score, std::string_view value) {
  if (value.empty()) {
    score.reset();
    return NoError;
  }
  const std::optional<double> number = values::decimal(value);
  if (!number || *number < 0 || *number > 100) return IncorrectDataType;
  score = number;
  return NoError;
}

// The status in the words of 2004, which the journal keeps for both editions.
void setLessonStatus(Attempt& attempt, std::string_view status) {
  attempt.lessonStatus = std::string(status);
  attempt.completion = oneOf(status, {"passed", "failed", "completed"}) ? "completed" : "incomplete";
  attempt.success = status == "passed" ? "passed" : status == "failed" ? "failed" : "unknown";
}

bool isKeyword(const std::string& part) { return part == "_children" || part == "_count"; }

// What the edition gives for a keyword asked of an element that has no such keyword.
int keywordFault(const ElementPath& path) {
  return path[path.size() - 1] == "_children" ? CannotHaveChildren : NotAnArray;
}

class Scorm12Edition final : public ScormEdition {
 public:
  ScormAnswer get(const Attempt& attempt, std::string_view element) const override {
    const ElementPath path(element);
    if (element.empty() || path[0] != "cmi") return {"", InvalidArgument};
    if (path.size() >= 4 && path[1] == "interactions" && path.indexAt(2)) return getInteraction(attempt, path);
    const ScormAnswer answer = getCore(attempt, path.from(1));
    if (answer.error != InvalidArgument || !isKeyword(path[path.size() - 1])) return answer;
    return {"", keywordFault(path)};
  }

  int set(Attempt& attempt, std::string_view element, std::string_view value, const std::string& now) const override {
    const ElementPath path(element);
    if (element.empty() || path[0] != "cmi") return InvalidArgument;
    if (isKeyword(path[path.size() - 1])) return KeywordCannotBeSet;
    if (path.size() >= 4 && path[1] == "interactions" && path.indexAt(2)) return setInteraction(attempt, path, value, now);
    return setCore(attempt, path.from(1), value);
  }

  int codeFor(CallOrderFault fault) const override {
    switch (fault) {
      case CallOrderFault::InitializedTwice:
      case CallOrderFault::InitializeAfterEnd:
        return GeneralException;
      default:
        return NotInitialized;
    }
  }

  int argumentError() const override { return InvalidArgument; }
  int generalError() const override { return GeneralException; }

  std::string errorText(int code) const override {
    static const std::map<int, std::string> texts = {
        {NoError, "No error"},
        {GeneralException, "General exception"},
        {InvalidArgument, "Invalid argument error"},
        {CannotHaveChildren, "Element cannot have children"},
        {NotAnArray, "Element not an array - cannot have count"},
        {NotInitialized, "Not initialized"},
        {NotImplemented, "Not implemented error"},
        {KeywordCannotBeSet, "Invalid set value, element is a keyword"},
        {ReadOnly, "Element is read only"},
        {WriteOnly, "Element is write only"},
        {IncorrectDataType, "Incorrect data type"},
    };
    const auto found = texts.find(code);
    return found == texts.end() ? std::string() : found->second;
  }

 private:
  static ScormAnswer getCore(const Attempt& attempt, const std::string& name) {
    if (name == "core._children") return {coreFields, NoError};
    if (name == "core.student_id") return {attempt.learner.id, NoError};
    if (name == "core.student_name") return {attempt.learner.name, NoError};
    if (name == "core.lesson_location") return {attempt.location.value_or(""), NoError};
    if (name == "core.credit") return {"credit", NoError};
    if (name == "core.lesson_status") return {attempt.lessonStatus, NoError};
    if (name == "core.entry") return {attempt.entry, NoError};
    if (name == "core.score._children") return {"raw,min,max", NoError};
    if (name == "core.score.raw") return {scoreText(attempt.scoreRaw), NoError};
    if (name == "core.score.min") return {scoreText(attempt.scoreMin), NoError};
    if (name == "core.score.max") return {scoreText(attempt.scoreMax), NoError};
    if (name == "core.total_time") return {timespanText(attempt.earlierSessionsSeconds), NoError};
    if (name == "core.lesson_mode") return {"normal", NoError};
    if (oneOf(name, {"core.exit", "core.session_time"})) return {"", WriteOnly};
    if (name == "suspend_data") return {attempt.suspendData.value_or(""), NoError};
    if (oneOf(name, {"launch_data", "comments_from_lms", "student_data.mastery_score", "student_data.max_time_allowed"})) return {"", NoError};
    if (name == "student_data._children") return {"mastery_score,max_time_allowed,time_limit_action", NoError};
    if (name == "student_data.time_limit_action") return {"continue,no message", NoError};
    if (name == "interactions._children") return {interactionFields, NoError};
    if (name == "interactions._count") return {std::to_string(attempt.interactions.size()), NoError};
    if (name == "objectives._children") return {"id,score,status", NoError};
    if (name == "objectives._count") return {"0", NoError};
    if (name == "comments" || name.rfind("objectives.", 0) == 0 || name.rfind("student_preference", 0) == 0) return {"", NotImplemented};
    return {"", InvalidArgument};
  }

  static ScormAnswer getInteraction(const Attempt& attempt, const ElementPath& path) {
    const std::size_t index = *path.indexAt(2);
    const std::string field = path.from(3);
    if (index >= attempt.interactions.size()) return {"", InvalidArgument};
    if (field == "objectives._count") return {"0", NoError};
    if (field == "correct_responses._count") return {std::to_string(attempt.interactions[index].correctResponses.size()), NoError};
    if (oneOf(field, {"id", "time", "type", "weighting", "student_response", "result", "latency"}) || isPattern(path)) return {"", WriteOnly};
    return {"", isKeyword(path[path.size() - 1]) ? keywordFault(path) : InvalidArgument};
  }

  static int setCore(Attempt& attempt, const std::string& name, std::string_view value) {
    if (name == "core.lesson_status") {
      if (!oneOf(value, {"passed", "completed", "failed", "incomplete", "browsed"})) return IncorrectDataType;
      setLessonStatus(attempt, value);
      return NoError;
    }
    if (name == "core.exit") {
      if (!oneOf(value, {"time-out", "suspend", "logout", ""})) return IncorrectDataType;
      attempt.exit = std::string(value);
      return NoError;
    }
    if (name == "core.session_time") {
      const std::optional<double> seconds = values::timespanSeconds(value);
      if (!seconds) return IncorrectDataType;
      attempt.sessionSeconds = seconds;
      return NoError;
    }
    if (name == "core.score.raw") return setScore(attempt.scoreRaw, value);
    if (name == "core.score.min") return setScore(attempt.scoreMin, value);
    if (name == "core.score.max") return setScore(attempt.scoreMax, value);
    if (name == "core.lesson_location") return setText(attempt.location, value, bounds::location12);
    if (name == "suspend_data") return setText(attempt.suspendData, value, bounds::suspendData12);
    if (oneOf(name, {"core.student_id", "core.student_name", "core.credit", "core.entry", "core.total_time", "core.lesson_mode", "launch_data",
                     "comments_from_lms", "student_data.mastery_score", "student_data.max_time_allowed", "student_data.time_limit_action"})) {
      return ReadOnly;
    }
    if (name == "comments" || name.rfind("objectives.", 0) == 0 || name.rfind("student_preference", 0) == 0) return NotImplemented;
    return InvalidArgument;
  }

  static int setText(std::optional<std::string>& field, std::string_view value, std::size_t most) {
    if (!values::isCharacterString(value, most)) return IncorrectDataType;
    field = std::string(value);
    return NoError;
  }

  static bool isPattern(const ElementPath& path) {
    return path.size() == 6 && path[3] == "correct_responses" && path[5] == "pattern" && path.indexAt(4);
  }

  // An interaction is made by the first write to the next index, of whichever field.
  static int setInteraction(Attempt& attempt, const ElementPath& path, std::string_view value, const std::string& now) {
    const std::size_t index = *path.indexAt(2);
    if (index > attempt.interactions.size()) return InvalidArgument;
    if (index == attempt.interactions.size() && attempt.interactions.size() >= bounds::mostInteractions) return GeneralException;
    Interaction made;
    made.recordedAt = now;
    Interaction& answer = index < attempt.interactions.size() ? attempt.interactions[index] : made;
    const int code = setInteractionField(answer, path, value, now);
    if (code == NoError && &answer == &made) attempt.interactions.push_back(std::move(made));
    return code;
  }

  static int setInteractionField(Interaction& answer, const ElementPath& path, std::string_view value, const std::string& now) {
    const std::string field = path.from(3);
    const auto keep = [&value](std::optional<std::string>& into, bool fits) {
      if (!fits) return IncorrectDataType;
      into = std::string(value);
      return NoError;
    };
    if (field == "id") {
      if (!values::isIdentifier12(value)) return IncorrectDataType;
      answer.id = std::string(value);
      return NoError;
    }
    if (field == "type") {
      return keep(answer.type, oneOf(value, {"true-false", "choice", "fill-in", "matching", "performance", "sequencing", "likert", "numeric"}));
    }
    if (field == "time") {
      if (!values::isTimeOfDay(value)) return IncorrectDataType;
      answer.timestamp = now.substr(0, 11) + std::string(value);  // the day the shell heard it, at the page's time
      return NoError;
    }
    if (field == "weighting") return keep(answer.weighting, values::decimal(value).has_value());
    if (field == "student_response") return keep(answer.learnerResponse, values::isCharacterString(value, bounds::response12));
    if (field == "latency") return keep(answer.latency, values::timespanSeconds(value).has_value());
    if (field == "result") {
      if (!oneOf(value, {"correct", "wrong", "unanticipated", "neutral"}) && !values::decimal(value)) return IncorrectDataType;
      answer.result = value == "wrong" ? std::string("incorrect") : std::string(value);
      return NoError;
    }
    if (isPattern(path)) return setPattern(answer, *path.indexAt(4), value);
    if (path[3] == "objectives") return NotImplemented;
    return InvalidArgument;
  }

  static int setPattern(Interaction& answer, std::size_t index, std::string_view value) {
    if (index > answer.correctResponses.size() || index >= bounds::mostCorrectResponses) return InvalidArgument;
    if (!values::isCharacterString(value, bounds::response12)) return IncorrectDataType;
    if (index == answer.correctResponses.size()) answer.correctResponses.emplace_back();
    answer.correctResponses[index] = std::string(value);
    return NoError;
  }
};

}  // namespace

const ScormEdition& ScormEdition::edition12() {
  static const Scorm12Edition edition;
  return edition;
}

}  // namespace journal
