#pragma once

#include <string>
#include <string_view>

#include "shell/journal/Attempt.h"

namespace journal {

// What a call of the run-time interface gives back: its value ("true", "false", an element's
// value) and the error code the page reads next with GetLastError.
struct ScormAnswer {
  std::string value;
  int error = 0;
};

// The calls in the order the interface allows them; each edition names the codes for a call
// out of order differently.
enum class CallOrderFault {
  InitializedTwice,
  InitializeAfterEnd,
  EndBeforeStart,
  EndTwice,
  ReadBeforeStart,
  ReadAfterEnd,
  WriteBeforeStart,
  WriteAfterEnd,
  CommitBeforeStart,
  CommitAfterEnd,
};

// One edition of the interface (1.2 as window.API, 2004 as window.API_1484_11): the names of
// its data model's elements, the form of their values and its error codes, over one attempt.
class ScormEdition {
 public:
  virtual ~ScormEdition() = default;

  virtual ScormAnswer get(const Attempt& attempt, std::string_view element) const = 0;
  // Returns the error code; 0 when the value was kept.
  virtual int set(Attempt& attempt, std::string_view element, std::string_view value, const std::string& now) const = 0;
  virtual int codeFor(CallOrderFault fault) const = 0;
  // The code for an argument that must be "" and is not, and for a general failure.
  virtual int argumentError() const = 0;
  virtual int generalError() const = 0;
  // GetErrorString: the edition's own short text for a code; "" for a code it lacks.
  virtual std::string errorText(int code) const = 0;

  static const ScormEdition& edition12();
  static const ScormEdition& edition2004();
};

}  // namespace journal
