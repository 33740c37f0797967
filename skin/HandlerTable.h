#pragma once

#include <map>
#include <string>

#include "skin/Events.h"

namespace skin {

// The handlers a window class offers to its layout, by name ("fonMouseDown").
class HandlerTable {
 public:
  void add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
  const Handler* find(const std::string& name) const {
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace skin
