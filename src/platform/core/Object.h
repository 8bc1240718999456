// The identity shared by game objects and components, and checked references to it.
//
// A Ref<T> never dangles: once the object it names has been destroyed (at the end of
// the frame in which it was marked, see GameObject), the reference reads as none.
// Dereferencing one that reads as none (-> or *) stops the program with a message
// naming the type: test it (or use get()) where the object may be gone.
// Copies of a Ref made while a template is being copied are re-aimed at the copy of
// their target when the target is part of the copied tree (see Instantiate).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tempest {

class Object;

namespace detail {
// While a tree of objects is being copied, maps every original object to its copy and
// collects the references that must be re-aimed once every copy exists.
struct CloneContext {
  std::unordered_map<const Object*, Object*> copies;
  std::vector<std::function<void()>> fixups;
  // The copy under way on this thread, or null.
  static CloneContext*& current();
};

// "tempest::Character" for T = Character, at compile time (works for incomplete types).
template <class T>
constexpr std::string_view typeName() {
  const std::string_view f = __PRETTY_FUNCTION__;
  const std::size_t start = f.find("T = ") + 4;
  return f.substr(start, f.find_first_of(";]", start) - start);
}

// Stops the program: a Ref<`type`> reading as none was dereferenced.
[[noreturn]] void deadRefDereferenced(std::string_view type, bool wasSet);
}  // namespace detail

class Object {
 public:
  Object() : anchor_(std::make_shared<char>(0)), id_(nextId()), serial_(nextSerial()) {}
  Object(const Object&) : Object() {}  // a copy is a new identity
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Unique for the whole process; never reused.
  std::uint64_t instanceId() const { return id_; }
  // The last id handed out (0 before the first object).
  static std::uint64_t lastId();
  // This object's number among those made on its thread while the same counter was
  // installed (an engine installs its own while it is current: Engine::localId), so
  // it does not depend on what other engines made; 0 when none was installed.
  std::uint64_t serial() const { return serial_; }
  // The counter objects made on this thread take their serial from, or null.
  static std::uint64_t*& serialCounter();

 private:
  template <class T>
  friend class Ref;
  static std::uint64_t nextId();
  static std::uint64_t nextSerial();

  std::shared_ptr<char> anchor_;
  std::uint64_t id_;
  std::uint64_t serial_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads naturally as "no object"
  Ref(T* target) { assign(target); }  // NOLINT: implicit like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT
    assign(other.get());
  }

  Ref(const Ref& other) : anchor_(other.anchor_), target_(other.target_) { registerFixup(); }
  Ref& operator=(const Ref& other) {
    anchor_ = other.anchor_;
    target_ = other.target_;
    return *this;
  }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(Ref&&) noexcept = default;

  // The target, or nullptr once it has been destroyed.
  T* get() const { return anchor_.expired() ? nullptr : target_; }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* checked() const {
    T* target = get();
    if (target == nullptr) [[unlikely]] detail::deadRefDereferenced(detail::typeName<T>(), target_ != nullptr);
    return target;
  }
  void assign(T* target) {
    target_ = target;
    anchor_ = target ? static_cast<const Object*>(target)->anchor_ : std::weak_ptr<char>();
  }

  void registerFixup() {
    detail::CloneContext* ctx = detail::CloneContext::current();
    if (ctx == nullptr || get() == nullptr) return;
    const Object* original = static_cast<const Object*>(target_);
    ctx->fixups.push_back([this, ctx, original] {
      auto it = ctx->copies.find(original);
      if (it != ctx->copies.end()) assign(dynamic_cast<T*>(it->second));
    });
  }

  std::weak_ptr<char> anchor_;
  T* target_ = nullptr;
};

}  // namespace tempest
