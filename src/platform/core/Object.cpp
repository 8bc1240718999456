#include "platform/core/Object.h"

#include <atomic>

namespace tempest {

std::uint64_t Object::nextId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

detail::CloneContext*& detail::CloneContext::current() {
  static CloneContext* context = nullptr;
  return context;
}

}  // namespace tempest
