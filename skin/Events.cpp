#include "skin/Events.h"

#include <array>
#include <utility>

namespace skin {

namespace {
constexpr std::array<std::pair<EventKind, const char*>, 9> names{{
    {EventKind::Create, "Create"},
    {EventKind::Show, "Show"},
    {EventKind::Destroy, "Destroy"},
    {EventKind::MouseDown, "MouseDown"},
    {EventKind::MouseMove, "MouseMove"},
    {EventKind::MouseUp, "MouseUp"},
    {EventKind::Click, "Click"},
    {EventKind::NavigateComplete2, "NavigateComplete2"},
    {EventKind::Notify, "Notify"},
}};
}  // namespace

bool eventKindNamed(const std::string& name, EventKind& kind) {
  for (const auto& [k, n] : names) {
    if (name == n) {
      kind = k;
      return true;
    }
  }
  return false;
}

}  // namespace skin
