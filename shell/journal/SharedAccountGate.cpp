#include "shell/journal/SharedAccountGate.h"

#include "shell/journal/ScormRequest.h"

namespace journal {

namespace {

// What a declined student's pages hear: the interface does not begin ("false", general error).
const char* const declinedStart = "{\"value\":\"false\",\"error\":101}";

}  // namespace

SharedAccountGate::SharedAccountGate(ScormRuntime& runtime, bool shared, std::string login, Ask ask)
    : runtime_(runtime), login_(std::move(login)), ask_(std::move(ask)), state_(shared ? State::Unnamed : State::Named) {}

void SharedAccountGate::answer(const std::map<std::string, std::string>& fields, const Reply& reply) {
  const auto call = fields.find("call");
  const bool starts = call != fields.end() && call->second == "Initialize";
  if (state_ == State::Named || (state_ == State::Unnamed && !starts)) return pass(fields, reply);
  if (state_ == State::Declined) return starts ? reply(declinedStart) : pass(fields, reply);
  waiting_.push_back({fields, reply});
  if (state_ == State::Asking) return;
  state_ = State::Asking;
  ask_([this](std::optional<Learner> learner) { named(std::move(learner)); });
}

void SharedAccountGate::named(std::optional<Learner> learner) {
  if (learner) {
    // The shared login with the student's class and name, so that each student is one learner.
    learner->id = login_ + "/" + learner->group + "/" + learner->name;
    runtime_.setLearner(*learner);
  }
  state_ = learner ? State::Named : State::Declined;
  std::vector<Waiting> waiting;
  waiting.swap(waiting_);
  for (const Waiting& request : waiting) answer(request.fields, request.reply);
}

void SharedAccountGate::pass(const std::map<std::string, std::string>& fields, const Reply& reply) {
  reply(answerScormRequest(runtime_, fields));
}

}  // namespace journal
