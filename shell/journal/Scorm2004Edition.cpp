// The 2004 edition of the run-time interface (window.API_1484_11): its data model's elements,
// the forms of their values and its error codes.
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
  AlreadyInitialized = 103,
  ContentInstanceTerminated = 104,
  TerminationBeforeInitialization = 112,
  TerminationAfterTermination = 113,
  RetrieveDataBeforeInitialization = 122,
  RetrieveDataAfterTermination = 123,
  StoreDataBeforeInitialization = 132,
  StoreDataAfterTermination = 133,
  CommitBeforeInitialization = 142,
  CommitAfterTermination = 143,
  GeneralArgumentError = 201,
  GeneralGetFailure = 301,
  GeneralSetFailure = 351,
  UndefinedElement = 401,
  UnimplementedElement = 402,
  ValueNotInitialized = 403,
  ElementIsReadOnly = 404,
  ElementIsWriteOnly = 405,
  TypeMismatch = 406,
  ValueOutOfRange = 407,
  DependencyNotEstablished = 408,
};

const char* const interactionFields = "id,type,objectives,timestamp,correct_responses,weighting,learner_response,result,latency,description";

ScormAnswer valueOf(const std::optional<std::string>& field) {
  return field ? ScormAnswer{*field, NoError} : ScormAnswer{"", ValueNotInitialized};
}

ScormAnswer numberOf(const std::optional<double>& field) {
  return field ? ScormAnswer{values::decimalText(*field), NoError} : ScormAnswer{"", ValueNotInitialized};
}

std::string intervalText(double seconds) { return "PT" + values::decimalText(seconds) + "S"; }

// A real number in [low, high]: its code, and the number kept when it fits.
int setReal(std::optional<double>& field, std::string_view value, double low, double high) {
  const std::optional<double> number = values::decimal(value);
  if (!number) return TypeMismatch;
  if (*number < low || *number > high) return ValueOutOfRange;
  field = number;
  return NoError;
}

int setString(std::optional<std::string>& field, std::string_view value, bool fits) {
  if (!fits) return TypeMismatch;
  field = std::string(value);
  return NoError;
}

bool isReadOnlyKeyword(const ElementPath& path) {
  const std::string& last = path[path.size() - 1];
  return last == "_children" || last == "_count" || last == "_version";
}

// Elements the edition defines and this journal leaves out: a page that reads them learns so.
bool isUnimplemented(const ElementPath& path) {
  return path[0] == "adl" || (path.size() > 1 && oneOf(path[1], {"objectives", "comments_from_learner", "comments_from_lms", "learner_preference"}));
}

class Scorm2004Edition final : public ScormEdition {
 public:
  ScormAnswer get(const Attempt& attempt, std::string_view element) const override {
    if (element.empty()) return {"", GeneralGetFailure};
    const ElementPath path(element);
    if (path[0] != "cmi") return {"", isUnimplemented(path) ? UnimplementedElement : UndefinedElement};
    if (path.size() >= 3 && path[1] == "interactions" && path.indexAt(2)) return getInteraction(attempt, path);
    return getCore(attempt, path);
  }

  int set(Attempt& attempt, std::string_view element, std::string_view value, const std::string& now) const override {
    if (element.empty()) return GeneralSetFailure;
    const ElementPath path(element);
    if (path.is(0, "adl.nav.request")) return NoError;  // this shell has no sequencing: nothing to do
    if (path[0] != "cmi") return isUnimplemented(path) ? UnimplementedElement : UndefinedElement;
    if (path.size() >= 4 && path[1] == "interactions" && path.indexAt(2)) return setInteraction(attempt, path, value, now);
    return setCore(attempt, path, value);
  }

  int codeFor(CallOrderFault fault) const override {
    switch (fault) {
      case CallOrderFault::InitializedTwice: return AlreadyInitialized;
      case CallOrderFault::InitializeAfterEnd: return ContentInstanceTerminated;
      case CallOrderFault::EndBeforeStart: return TerminationBeforeInitialization;
      case CallOrderFault::EndTwice: return TerminationAfterTermination;
      case CallOrderFault::ReadBeforeStart: return RetrieveDataBeforeInitialization;
      case CallOrderFault::ReadAfterEnd: return RetrieveDataAfterTermination;
      case CallOrderFault::WriteBeforeStart: return StoreDataBeforeInitialization;
      case CallOrderFault::WriteAfterEnd: return StoreDataAfterTermination;
      case CallOrderFault::CommitBeforeStart: return CommitBeforeInitialization;
      case CallOrderFault::CommitAfterEnd: return CommitAfterTermination;
    }
    return GeneralException;
  }

  int argumentError() const override { return GeneralArgumentError; }
  int generalError() const override { return GeneralException; }

  std::string errorText(int code) const override {
    static const std::map<int, std::string> texts = {
        {NoError, "No Error"},
        {GeneralException, "General Exception"},
        {102, "General Initialization Failure"},
        {AlreadyInitialized, "Already Initialized"},
        {ContentInstanceTerminated, "Content Instance Terminated"},
        {111, "General Termination Failure"},
        {TerminationBeforeInitialization, "Termination Before Initialization"},
        {TerminationAfterTermination, "Termination After Termination"},
        {RetrieveDataBeforeInitialization, "Retrieve Data Before Initialization"},
        {RetrieveDataAfterTermination, "Retrieve Data After Termination"},
        {StoreDataBeforeInitialization, "Store Data Before Initialization"},
        {StoreDataAfterTermination, "Store Data After Termination"},
        {CommitBeforeInitialization, "Commit Before Initialization"},
        {CommitAfterTermination, "Commit After Termination"},
        {GeneralArgumentError, "General Argument Error"},
        {GeneralGetFailure, "General Get Failure"},
        {GeneralSetFailure, "General Set Failure"},
        {391, "General Commit Failure"},
        {UndefinedElement, "Undefined Data Model Element"},
        {UnimplementedElement, "Unimplemented Data Model Element"},
        {ValueNotInitialized, "Data Model Element Value Not Initialized"},
        {ElementIsReadOnly, "Data Model Element Is Read Only"},
        {ElementIsWriteOnly, "Data Model Element Is Write Only"},
        {TypeMismatch, "Data Model Element Type Mismatch"},
        {ValueOutOfRange, "Data Model Element Value Out Of Range"},
        {DependencyNotEstablished, "Data Model Dependency Not Established"},
    };
    const auto found = texts.find(code);
    return found == texts.end() ? std::string() : found->second;
  }

 private:
  static ScormAnswer getCore(const Attempt& attempt, const ElementPath& path) {
    const std::string name = path.from(1);
    if (name == "_version") return {"1.0", NoError};
    if (name == "learner_id") return {attempt.learner.id, NoError};
    if (name == "learner_name") return {attempt.learner.name, NoError};
    if (name == "completion_status") return {attempt.completion, NoError};
    if (name == "success_status") return {attempt.success, NoError};
    if (name == "entry") return {attempt.entry, NoError};
    if (name == "mode") return {"normal", NoError};
    if (name == "credit") return {"credit", NoError};
    if (name == "total_time") return {intervalText(attempt.earlierSessionsSeconds), NoError};
    if (name == "time_limit_action") return {"continue,no message", NoError};
    if (name == "score._children") return {"scaled,raw,min,max", NoError};
    if (name == "score.scaled") return numberOf(attempt.scoreScaled);
    if (name == "score.raw") return numberOf(attempt.scoreRaw);
    if (name == "score.min") return numberOf(attempt.scoreMin);
    if (name == "score.max") return numberOf(attempt.scoreMax);
    if (name == "progress_measure") return numberOf(attempt.progress);
    if (name == "location") return valueOf(attempt.location);
    if (name == "suspend_data") return valueOf(attempt.suspendData);
    if (name == "interactions._children") return {interactionFields, NoError};
    if (name == "interactions._count") return {std::to_string(attempt.interactions.size()), NoError};
    if (oneOf(name, {"objectives._count", "comments_from_learner._count", "comments_from_lms._count"})) return {"0", NoError};
    if (oneOf(name, {"exit", "session_time"})) return {"", ElementIsWriteOnly};
    if (oneOf(name, {"launch_data", "scaled_passing_score", "completion_threshold", "max_time_allowed"})) return {"", ValueNotInitialized};
    if (isUnimplemented(path)) return {"", UnimplementedElement};
    // A keyword asked of an element that has none.
    if (isReadOnlyKeyword(path)) return {"", GeneralGetFailure};
    return {"", UndefinedElement};
  }

  static ScormAnswer getInteraction(const Attempt& attempt, const ElementPath& path) {
    const std::size_t index = *path.indexAt(2);
    if (index >= attempt.interactions.size()) return {"", GeneralGetFailure};
    const Interaction& answer = attempt.interactions[index];
    const std::string field = path.from(3);
    if (field == "id") return {answer.id, NoError};
    if (field == "type") return valueOf(answer.type);
    if (field == "description") return valueOf(answer.description);
    if (field == "learner_response") return valueOf(answer.learnerResponse);
    if (field == "result") return valueOf(answer.result);
    if (field == "latency") return valueOf(answer.latency);
    if (field == "timestamp") return valueOf(answer.timestamp);
    if (field == "weighting") return valueOf(answer.weighting);
    if (field == "objectives._count") return {"0", NoError};
    if (field == "correct_responses._count") return {std::to_string(answer.correctResponses.size()), NoError};
    if (path.size() == 6 && path[3] == "correct_responses" && path[5] == "pattern" && path.indexAt(4)) {
      const std::size_t pattern = *path.indexAt(4);
      if (pattern >= answer.correctResponses.size()) return {"", GeneralGetFailure};
      return {answer.correctResponses[pattern], NoError};
    }
    if (path.size() > 3 && path[3] == "objectives") return {"", UnimplementedElement};
    return {"", UndefinedElement};
  }

  static int setCore(Attempt& attempt, const ElementPath& path, std::string_view value) {
    const std::string name = path.from(1);
    if (name == "completion_status") {
      if (!oneOf(value, {"completed", "incomplete", "not attempted", "unknown"})) return TypeMismatch;
      attempt.completion = std::string(value);
      return NoError;
    }
    if (name == "success_status") {
      if (!oneOf(value, {"passed", "failed", "unknown"})) return TypeMismatch;
      attempt.success = std::string(value);
      return NoError;
    }
    if (name == "exit") {
      if (!oneOf(value, {"time-out", "suspend", "logout", "normal", ""})) return TypeMismatch;
      attempt.exit = std::string(value);
      return NoError;
    }
    if (name == "session_time") {
      const std::optional<double> seconds = values::intervalSeconds(value);
      if (!seconds) return TypeMismatch;
      attempt.sessionSeconds = seconds;
      return NoError;
    }
    if (name == "score.scaled") return setReal(attempt.scoreScaled, value, -1, 1);
    if (name == "score.raw") return setReal(attempt.scoreRaw, value, -1e9, 1e9);
    if (name == "score.min") return setReal(attempt.scoreMin, value, -1e9, 1e9);
    if (name == "score.max") return setReal(attempt.scoreMax, value, -1e9, 1e9);
    if (name == "progress_measure") return setReal(attempt.progress, value, 0, 1);
    if (name == "location") return setString(attempt.location, value, values::isCharacterString(value, bounds::location2004));
    if (name == "suspend_data") {
      if (!values::isCharacterString(value, bounds::suspendData2004)) return GeneralSetFailure;
      attempt.suspendData = std::string(value);
      return NoError;
    }
    if (isUnimplemented(path)) return UnimplementedElement;
    if (isReadOnlyKeyword(path) ||
        oneOf(name, {"learner_id", "learner_name", "entry", "mode", "credit", "total_time", "time_limit_action", "launch_data",
                     "scaled_passing_score", "completion_threshold", "max_time_allowed"})) {
      return ElementIsReadOnly;
    }
    return UndefinedElement;
  }

  static int setInteraction(Attempt& attempt, const ElementPath& path, std::string_view value, const std::string& now) {
    const std::size_t index = *path.indexAt(2);
    const std::string field = path.from(3);
    if (index > attempt.interactions.size()) return GeneralSetFailure;
    if (index == attempt.interactions.size()) {
      // Only its identifier makes a new interaction; everything else depends on it.
      if (field != "id") return isKnownInteractionField(path) ? DependencyNotEstablished : UndefinedElement;
      if (!values::isIdentifier2004(value)) return TypeMismatch;
      if (attempt.interactions.size() >= bounds::mostInteractions) return GeneralSetFailure;
      attempt.interactions.push_back(Interaction{std::string(value), {}, {}, {}, {}, {}, {}, {}, {}, now});
      return NoError;
    }
    return setInteractionField(attempt.interactions[index], path, value);
  }

  static bool isKnownInteractionField(const ElementPath& path) {
    const std::string field = path.from(3);
    return oneOf(field, {"type", "description", "learner_response", "result", "latency", "timestamp", "weighting"}) ||
           (path.size() == 6 && path[3] == "correct_responses" && path[5] == "pattern" && path.indexAt(4));
  }

  static int setInteractionField(Interaction& answer, const ElementPath& path, std::string_view value) {
    const std::string field = path.from(3);
    if (field == "id") {
      if (!values::isIdentifier2004(value)) return TypeMismatch;
      answer.id = std::string(value);
      return NoError;
    }
    if (field == "type") {
      return setString(answer.type, value, oneOf(value, {"true-false", "choice", "fill-in", "long-fill-in", "matching", "performance",
                                                         "sequencing", "likert", "numeric", "other"}));
    }
    if (field == "description") return setString(answer.description, value, values::isLocalizedString(value, bounds::description));
    if (field == "timestamp") return setString(answer.timestamp, value, values::isDateTime(value));
    if (field == "latency") return setString(answer.latency, value, values::intervalSeconds(value).has_value());
    if (field == "weighting") return setString(answer.weighting, value, values::decimal(value).has_value());
    if (field == "result") {
      return setString(answer.result, value, oneOf(value, {"correct", "incorrect", "unanticipated", "neutral"}) || values::decimal(value));
    }
    if (field == "learner_response") {
      if (!answer.type) return DependencyNotEstablished;
      return setString(answer.learnerResponse, value, responseFits(*answer.type, value));
    }
    if (path.size() == 6 && path[3] == "correct_responses" && path[5] == "pattern" && path.indexAt(4)) {
      return setPattern(answer, *path.indexAt(4), value);
    }
    if (path.size() > 3 && path[3] == "objectives") return UnimplementedElement;
    if (isReadOnlyKeyword(path)) return ElementIsReadOnly;
    return UndefinedElement;
  }

  static int setPattern(Interaction& answer, std::size_t index, std::string_view value) {
    if (!answer.type) return DependencyNotEstablished;
    if (index > answer.correctResponses.size() || index >= bounds::mostCorrectResponses) return GeneralSetFailure;
    if (!responseFits(*answer.type, value)) return TypeMismatch;
    if (index == answer.correctResponses.size()) answer.correctResponses.emplace_back();
    answer.correctResponses[index] = std::string(value);
    return NoError;
  }

  static bool responseFits(const std::string& type, std::string_view value) {
    if (type == "true-false") return oneOf(value, {"true", "false"});
    if (type == "numeric") return values::isCharacterString(value, 80) && !value.empty();
    return values::isCharacterString(value, bounds::response);
  }
};

}  // namespace

const ScormEdition& ScormEdition::edition2004() {
  static const Scorm2004Edition edition;
  return edition;
}

}  // namespace journal
