#include "shell/journal/ScormRuntime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace journal {

namespace {

const char* const trueText = "true";
const char* const falseText = "false";

}  // namespace

ScormRuntime::ScormRuntime(std::string course, Learner learner, AttemptSink journal, Clock clock)
    : course_(std::move(course)), learner_(std::move(learner)), journal_(std::move(journal)), clock_(std::move(clock)) {}

std::string ScormRuntime::utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

ScormAnswer ScormRuntime::call(const ScormCall& call) {
  Instance& instance = instanceFor(call);
  const std::string& function = call.function;
  if (function == "GetLastError") return {std::to_string(instance.lastError), 0};
  if (function == "GetErrorString") return {instance.edition->errorText(std::atoi(call.argument.c_str())), 0};
  if (function == "GetDiagnostic") {
    const bool aboutLast = call.argument.empty() || std::atoi(call.argument.c_str()) == instance.lastError;
    return {aboutLast ? instance.diagnostic : instance.edition->errorText(std::atoi(call.argument.c_str())), 0};
  }
  ScormAnswer answer;
  if (function == "Initialize") answer = initialize(instance, call);
  else if (function == "Terminate") answer = terminate(instance, call);
  else if (function == "GetValue") answer = getValue(instance, call);
  else if (function == "SetValue") answer = setValue(instance, call);
  else if (function == "Commit") answer = commit(instance, call);
  else answer = {falseText, instance.edition->generalError()};
  instance.lastError = answer.error;
  instance.diagnostic = answer.error == 0 ? std::string() : call.argument + ": " + instance.edition->errorText(answer.error);
  return answer;
}

ScormRuntime::Instance& ScormRuntime::instanceFor(const ScormCall& call) {
  const auto found = instances_.find(call.instance);
  if (found != instances_.end()) return found->second;
  if (instanceOrder_.size() >= mostInstances) {
    instances_.erase(instanceOrder_.front());
    instanceOrder_.pop_front();
  }
  instanceOrder_.push_back(call.instance);
  Instance& made = instances_[call.instance];
  made.edition = call.edition2004 ? &ScormEdition::edition2004() : &ScormEdition::edition12();
  made.part = call.part;
  return made;
}

ScormAnswer ScormRuntime::initialize(Instance& instance, const ScormCall& call) {
  const ScormEdition& edition = *instance.edition;
  if (!call.argument.empty()) return {falseText, edition.argumentError()};
  if (instance.state == State::Running) return {falseText, edition.codeFor(CallOrderFault::InitializedTwice)};
  if (instance.state == State::Ended) return {falseText, edition.codeFor(CallOrderFault::InitializeAfterEnd)};
  instance.state = State::Running;
  const bool goesOn = attempts_.count(instance.part) != 0;
  Attempt& attempt = attemptOf(instance.part);
  if (goesOn) {
    // The attempt was suspended, or its last page was left without ending it: it resumes.
    attempt.entry = "resume";
    attempt.earlierSessionsSeconds = attempt.totalSeconds();
    attempt.sessionSeconds.reset();
    attempt.exit.clear();
  }
  return {trueText, 0};
}

ScormAnswer ScormRuntime::terminate(Instance& instance, const ScormCall& call) {
  const ScormEdition& edition = *instance.edition;
  if (!call.argument.empty()) return {falseText, edition.argumentError()};
  if (instance.state != State::Running) return orderFault(instance, CallOrderFault::EndBeforeStart, CallOrderFault::EndTwice);
  instance.state = State::Ended;
  const auto found = attempts_.find(instance.part);
  if (found == attempts_.end()) return {trueText, 0};  // ended meanwhile by another page of the part
  Attempt& attempt = found->second;
  // Both editions keep their exit element's value as it is: "suspend" leaves the attempt to resume.
  if (attempt.exit == "suspend") {
    record(attempt);
    return {trueText, 0};
  }
  attempt.endedAt = clock_();
  record(attempt);
  attempts_.erase(found);
  partOrder_.erase(std::remove(partOrder_.begin(), partOrder_.end(), instance.part), partOrder_.end());
  return {trueText, 0};
}

ScormAnswer ScormRuntime::getValue(Instance& instance, const ScormCall& call) {
  if (instance.state != State::Running) return orderFault(instance, CallOrderFault::ReadBeforeStart, CallOrderFault::ReadAfterEnd);
  return instance.edition->get(attemptOf(instance.part), call.argument);
}

ScormAnswer ScormRuntime::setValue(Instance& instance, const ScormCall& call) {
  if (instance.state != State::Running) {
    const ScormAnswer fault = orderFault(instance, CallOrderFault::WriteBeforeStart, CallOrderFault::WriteAfterEnd);
    return {falseText, fault.error};
  }
  Attempt& attempt = attemptOf(instance.part);
  const int error = instance.edition->set(attempt, call.argument, call.value, clock_());
  if (error != 0) return {falseText, error};
  record(attempt);
  return {trueText, 0};
}

ScormAnswer ScormRuntime::commit(Instance& instance, const ScormCall& call) {
  if (!call.argument.empty()) return {falseText, instance.edition->argumentError()};
  if (instance.state != State::Running) {
    return {falseText, orderFault(instance, CallOrderFault::CommitBeforeStart, CallOrderFault::CommitAfterEnd).error};
  }
  record(attemptOf(instance.part));
  return {trueText, 0};
}

ScormAnswer ScormRuntime::orderFault(Instance& instance, CallOrderFault beforeStart, CallOrderFault afterEnd) const {
  const CallOrderFault fault = instance.state == State::Fresh ? beforeStart : afterEnd;
  return {"", instance.edition->codeFor(fault)};
}

Attempt& ScormRuntime::attemptOf(const std::string& part) {
  const auto found = attempts_.find(part);
  if (found != attempts_.end()) return found->second;
  if (partOrder_.size() >= mostParts) {
    attempts_.erase(partOrder_.front());
    partOrder_.pop_front();
  }
  partOrder_.push_back(part);
  Attempt& made = attempts_[part];
  made.id = randomAttemptId();
  made.course = course_;
  made.part = part;
  made.learner = learner_;
  made.startedAt = clock_();
  return made;
}

// An attempt that reported nothing yet (a page that only looked) is not worth a line.
void ScormRuntime::record(const Attempt& attempt) const {
  if (attempt.reported() && journal_) journal_(attempt);
}

std::string randomAttemptId() {
  std::random_device source;
  unsigned char bytes[16];
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source());
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14],
                bytes[15]);
  return text;
}

}  // namespace journal
