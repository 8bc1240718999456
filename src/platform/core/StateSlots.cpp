#include "platform/core/StateSlots.h"

#include <atomic>

namespace tempest {

std::size_t StateSlots::nextIndex() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void StateSlots::clear() {
  // A destructor may use (and so remake) another slot: go on until none is left.
  while (!order_.empty()) {
    const std::size_t i = order_.back();
    order_.pop_back();
    std::unique_ptr<Slot> slot = std::move(slots_[i]);
    slot.reset();
  }
  slots_.clear();
}

}  // namespace tempest
