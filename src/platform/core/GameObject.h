// A named thing in a scene: a transform, a tag, an active flag and components.
//
// Objects are created by a Scene (Scene::createObject), which owns them, or copied
// from a template with instantiate(). Destruction is deferred: destroy() marks the
// object and the engine removes it at the end of the frame (or after a delay), after
// calling OnDisable and OnDestroy on its components; Refs to it then read as none.
//
// An object is active in the hierarchy when it and all its ancestors are active.
// Deactivating calls OnDisable on enabled components and stops the object's
// routines; activating calls Awake (the first time) and OnEnable.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tempest {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  // Collision layer (0..31); which layers meet is physics scene data.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by setActive and re-parenting, so asking costs nothing.
  bool activeInHierarchy() const {
    TEMPEST_ASSERT(activeInHierarchy_ == computeActiveInHierarchy(), "stale activity of '" + name_ + "'");
    return activeInHierarchy_;
  }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  void setParent(GameObject* parent, bool keepWorld = true);
  Scene& scene() const { return *scene_; }
  // "a/b/c" below this object; nullptr when any step is missing.
  GameObject* find(std::string_view path) const;
  // "root/a/b": the names from the root down to this object.
  std::string path() const;

  // Adds a component constructed from `args`. In a live scene its Awake/OnEnable
  // run at once when the object is active.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handlers for `name` of every component of this object.
  void sendMessage(std::string_view name, const MessageArgs& args = {});

  // Marked for destruction at the end of the frame.
  bool isDestroying() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class Engine;
  friend class SceneManager;
  friend GameObject& instantiateInto(const GameObject&, Scene&, GameObject*, const Vec3*, const Quat*);
  friend void destroy(GameObject&, double);

  void attach(std::unique_ptr<Component> component);
  // Brings lifecycle state in line with the active flags, for this subtree.
  void refreshLifecycle();
  void deactivateLifecycle();
  bool computeActiveInHierarchy() const;
  // Brings the cached activity of this object and its descendants in line with the
  // active flags and parents; `whole` also visits children whose parent's did not
  // change (after active flags were written directly).
  void updateActivity(bool whole = false);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().template collectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tempest
