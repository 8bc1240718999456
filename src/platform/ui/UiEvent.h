// A list of actions run when something happens (a click, a value change).
//
// Listeners run in the order added. The list may be changed from inside a listener
// (remove all and add another, as a hold-to-push button does): the change applies
// from the next invoke on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tempest {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void addListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  void invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace tempest
