// Per-engine state of the layers above the engine, kept by type so the engine does
// not need to know the types: the manager registry, the fighter watchers, the AI's
// late blockers, the asset caches.
//
//   struct LateBlockers { std::vector<Ref<AIDriver>> drivers; };   // in a .cpp
//   Engine::current().state<LateBlockers>().drivers.emplace_back(this);
//
// A slot is made (default-constructed) on first use and destroyed with its engine,
// after the engine's scenes and systems, newest first; a slot made while others are
// destroyed is destroyed too. A slot is found by a small per-type number, so a look-up
// costs an array index. The numbering of slot types is the one thing shared by every
// engine of the process, and a type's number never changes once given.
//
// Not thread-safe: an engine's slots are used from the thread that runs the engine.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tempest {

class StateSlots {
 public:
  StateSlots() = default;
  ~StateSlots() { clear(); }
  StateSlots(const StateSlots&) = delete;
  StateSlots& operator=(const StateSlots&) = delete;

  // The slot of type T, made on first use.
  template <class T>
  T& get() {
    const std::size_t i = indexOf<T>();
    if (i < slots_.size() && slots_[i]) return static_cast<Holder<T>&>(*slots_[i]).value;
    // T's constructor may make other slots, so the table is grown after it ran.
    auto made = std::make_unique<Holder<T>>();
    T& value = made->value;
    if (i >= slots_.size()) slots_.resize(i + 1);
    slots_[i] = std::move(made);
    order_.push_back(i);
    return value;
  }
  // The slot of type T, or null when it has not been made.
  template <class T>
  T* find() const {
    const std::size_t i = indexOf<T>();
    return i < slots_.size() && slots_[i] ? &static_cast<Holder<T>&>(*slots_[i]).value : nullptr;
  }

  // Destroys every slot, newest first.
  void clear();

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder final : Slot {
    T value{};
  };

  static std::size_t nextIndex();
  template <class T>
  static std::size_t indexOf() {
    static const std::size_t index = nextIndex();
    return index;
  }

  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::size_t> order_;  // slot numbers in the order they were made
};

}  // namespace tempest
