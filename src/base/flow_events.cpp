#include "base/flow_events.h"

#include <algorithm>

namespace base {

void FlowEvents::listen(FlowEvent e, const std::string& name, std::function<void()> fn) {
  auto& list = listeners_[size_t(e)];
  for (const auto& l : list)
    if (l.first == name) return;
  list.emplace_back(name, std::move(fn));
}

void FlowEvents::stop_listening(FlowEvent e, const std::string& name) {
  auto& list = listeners_[size_t(e)];
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l.first == name; }),
      list.end());
}

void FlowEvents::raise(FlowEvent e) const {
  // A copy: a listener may leave the day, and with it change who listens.
  const auto list = listeners_[size_t(e)];
  for (const auto& l : list) l.second();
}

}  // namespace base
