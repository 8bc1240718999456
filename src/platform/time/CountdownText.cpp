/*
 * Recomputes a label's text on the timer's worker or the caller's thread and passes it to readers
 * through a mutex-guarded string in shared state.
 */
#include "platform/time/CountdownText.h"

#include <utility>

namespace tempest {

void CountdownText::Shared::update() {
  std::string next = compute ? compute() : std::string();  // outside the lock: readers never wait for it
  std::lock_guard lock(mutex);
  text = std::move(next);
}

// The tick holds the shared state and not `this`, so it can still finish after the label is
// destroyed.
CountdownText::CountdownText(Compute compute, double periodSeconds)
    : shared_(std::make_shared<Shared>()),
      timer_([shared = shared_] { shared->update(); }, periodSeconds) {
  shared_->compute = std::move(compute);
}

CountdownText::~CountdownText() { timer_.stop(); }

void CountdownText::start() {
  timer_.start();
  refresh();
}

void CountdownText::stop() { timer_.stop(); }

void CountdownText::refresh() { shared_->update(); }

std::string CountdownText::text() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->text;
}

}  // namespace tempest
