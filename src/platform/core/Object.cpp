#include "platform/core/Object.h"

#include <atomic>

namespace tempest {

namespace {
std::atomic<std::uint64_t> gLastId{0};
}

std::uint64_t Object::nextId() { return ++gLastId; }

std::uint64_t Object::lastId() { return gLastId.load(); }

detail::CloneContext*& detail::CloneContext::current() {
  static CloneContext* context = nullptr;
  return context;
}

}  // namespace tempest
