/*
 * Hands out object identities and holds the per-thread pointers to the serial counter and the copy
 * under way. Ids come from one atomic shared by all threads.
 */
#include "platform/core/Object.h"

#include <atomic>
#include <string>

#include "platform/log/Contract.h"

namespace tempest {

namespace {
std::atomic<std::uint64_t> gLastId{0};
}

// Increments first, so the first id is 1 and 0 can mean none.
std::uint64_t Object::nextId() { return ++gLastId; }

std::uint64_t Object::lastId() { return gLastId.load(); }

std::uint64_t*& Object::serialCounter() {
  thread_local std::uint64_t* counter = nullptr;
  return counter;
}

std::uint64_t Object::nextSerial() {
  std::uint64_t* counter = serialCounter();
  // A counter at 4 gives 5.
  return counter ? ++*counter : 0;
}

detail::CloneContext*& detail::CloneContext::current() {
  thread_local CloneContext* context = nullptr;
  return context;
}

void detail::deadRefDereferenced(std::string_view type, bool wasSet) {
  const std::string ref = "Ref<" + std::string(type) + ">";
  contract::stop(wasSet ? "dereferenced a " + ref + " whose object has been destroyed"
                        : "dereferenced an empty " + ref + " (it never named an object)");
}

}  // namespace tempest
